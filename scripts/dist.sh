#!/usr/bin/env bash
# The release: builds mirovalt.exe of the current commit twice, in two folders of
# different names and lengths, packs each into a zip, checks that both builds give the
# same bytes, and leaves build/dist/mirovalt-<version>.zip with build/dist/SHA256SUMS.
# Only committed work goes in: each build starts from `git archive` of the commit that
# was HEAD when the script started (a commit made meanwhile changes nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
version=$(head -n 1 VERSION)
commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
name="mirovalt-$version.zip"
dist="$root/build/dist"

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes are not in the release; it is built from commit $commit" >&2
fi

rm -rf "$dist"
mkdir -p "$dist"
folders=("$dist/work/a" "$dist/work/second-build")
for folder in "${folders[@]}"; do
  echo "Building $commit in $folder ..."
  mkdir -p "$folder/src"
  git archive "$commit" | tar -x -C "$folder/src"
  # No compiler cache: each build compiles every object itself.
  cmake -S "$folder/src" -B "$folder/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$folder/src/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DMV_RELEASE=ON -DMV_COMMIT="$commit" -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= >"$folder/configure.log"
  cmake --build "$folder/build" --target mirovalt >"$folder/build.log" 2>&1 ||
    { tail -40 "$folder/build.log"; exit 1; }
  ./scripts/package-zip.sh "$folder/build/bin/mirovalt.exe" "$folder/src" "$folder/$name" "$commit"
done

a=${folders[0]} b=${folders[1]}
if cmp "$a/build/bin/mirovalt.exe" "$b/build/bin/mirovalt.exe" && cmp "$a/$name" "$b/$name"; then
  echo "Reproducible: both builds gave the same mirovalt.exe and the same zip."
else
  echo "NOT reproducible: the two builds differ." >&2
  exit 1
fi

cp "$a/$name" "$dist/$name"
(cd "$dist" && sha256sum "$name" >SHA256SUMS)
./scripts/check-imports.sh "$a/build/bin/mirovalt.exe"
rm -rf "$dist/work"
echo
echo "Release: $dist/$name"
cat "$dist/SHA256SUMS"
