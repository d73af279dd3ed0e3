#!/usr/bin/env bash
# Packs a release zip: package-zip.sh <mirovalt.exe> <source tree> <zip to write> [commit]
#   mirovalt.exe, instrukcja.txt (the user guide, UTF-8 with a byte-order mark and CR LF
#   so that Notepad shows it), LICENSE.txt and SHA256SUMS (of the three).
# Reproducible: entries in a fixed order, each dated at SOURCE_DATE_EPOCH (default: the
# time of the tree's commit, else 1980-01-01), no extra fields, fixed permissions.
set -euo pipefail
exe=$1 tree=$2 zip=$3 commit=${4:-}
version=$(head -n 1 "$tree/VERSION")
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$tree" log -1 --format=%ct 2>/dev/null || echo 315532800)}

stage=$(mktemp -d "${TMPDIR:-/tmp}/mvzip.XXXXXX")
trap 'rm -rf "$stage"' EXIT

# Markdown text with CR LF; the heading gets the version, pictures become a note.
crlf_text() { sed -e 's/\r$//' -e 's/$/\r/'; }
cp "$exe" "$stage/mirovalt.exe"
{
  printf '\xEF\xBB\xBF'
  sed -e "1s/\$/ — wersja $version${commit:+ (${commit:0:12})}/" \
      -e 's/!\[\([^]]*\)\]([^)]*)/[Ilustracja: \1 — w instrukcji w repozytorium programu]/g' \
      "$tree/docs/instrukcja.md" | crlf_text
} >"$stage/instrukcja.txt"
crlf_text <"$tree/LICENSE" >"$stage/LICENSE.txt"
entries=(mirovalt.exe instrukcja.txt LICENSE.txt)
(cd "$stage" && sha256sum "${entries[@]}" >SHA256SUMS)
entries+=(SHA256SUMS)

chmod 0644 "${entries[@]/#/$stage/}"
touch -d "@$epoch" "${entries[@]/#/$stage/}"
mkdir -p "$(dirname "$zip")"
rm -f "$zip"
zip_abs="$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")"
(cd "$stage" && TZ=UTC zip -X -D -q "$zip_abs" "${entries[@]}")
