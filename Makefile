# The two commands of the quick start. Both install what is missing (as root),
# create the project's Wine prefix and build.
.PHONY: test run build deps clean

deps:
	./scripts/install-deps.sh

build: deps
	./scripts/build.sh

test: deps
	./scripts/test.sh

run: deps
	./scripts/run.sh

clean:
	-./scripts/wine-prefix.sh stop
	rm -rf build
