#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the AppStream data against the web address it was made for:
#
#   check-metainfo.sh METAINFO url=WEB_URL
#
# With a web address, the homepage is that address and the four screenshots
# lie below it, in docs/; the data validates strictly without the network
# (which would fetch them). Without one (url= empty), there is no homepage
# and no screenshot, so nothing is left to fetch: the data validates
# strictly both without and with the network checks.
set -u

metainfo=$1
url=${2#url=}

failures=0
fail() {
  echo "check-metainfo: $*" >&2
  failures=$((failures + 1))
}

# The number of lines of the data that match the pattern $1.
count() { grep -c "$1" "$metainfo"; }

grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "no project_license MIT"
grep -q '<metadata_license>\(FSFAP\|CC0-1.0\)</metadata_license>' "$metainfo" ||
  fail "no metadata_license FSFAP or CC0-1.0"

if [ -n "$url" ]; then
  [ "$(count "<url type=\"homepage\">$url</url>")" -eq 1 ] || fail "the homepage is not $url"
  [ "$(count "<image type=\"source\"[^>]*>$url/docs/screenshot-[a-z]*\.png</image>")" -eq 4 ] ||
    fail "not four screenshots below $url/docs"
  networks="--no-net"
else
  [ "$(count '<url')" -eq 0 ] || fail "a web address without a web home: $(grep '<url' "$metainfo")"
  [ "$(count '<screenshot')" -eq 0 ] || fail "screenshots without a web home"
  [ "$(count 'http')" -eq 0 ] || fail "an address without a web home: $(grep 'http' "$metainfo")"
  networks="--no-net --net"
fi

for network in $networks; do
  if [ "$network" = --net ]; then
    said=$(appstreamcli validate --strict "$metainfo" 2>&1)
  else
    said=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1)
  fi || fail "appstreamcli validate $network --strict failed:
$said"
done

[ "$failures" -eq 0 ] || exit 1
echo "check-metainfo: ${metainfo##*/} (web address: ${url:-none}) passes"
