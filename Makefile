# The two commands of the quick start. Both install what is missing (as root),
# create the project's Wine prefix and build. `make dist` builds the release zip.
.PHONY: test run build dist deps clean

deps:
	./scripts/install-deps.sh

build: deps
	./scripts/build.sh

test: deps
	./scripts/test.sh

run: deps
	./scripts/run.sh

dist: deps
	./scripts/dist.sh

clean:
	-./scripts/wine-prefix.sh stop
	rm -rf build
