#!/usr/bin/env bash
# Every library the build links was installed by a package that scripts/deps.sh installs: a library
# present on this machine for another reason would otherwise build here and fail on a fresh one.
#   scripts/check_deps.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
cache="${1:?usage: check_deps.sh <build folder>}/CMakeCache.txt"
listed=$(bash scripts/deps.sh --list)
# Only what the build requires: an optional library (found or not) must not fail the check.
cmake_files=$(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake')
required=$( (grep -hoE 'pkg_check_modules\([A-Za-z0-9_]+ REQUIRED' $cmake_files | sed -E 's/.*\(([A-Za-z0-9_]+) .*/pkgcfg_lib_\1_/'
             grep -hoE 'find_package\([A-Za-z0-9_]+ REQUIRED' $cmake_files | sed -E 's/.*\(([A-Za-z0-9_]+) .*/\1_/') |
           sort -u)
status=0
checked=0
while IFS='=' read -r key value; do
    name=${key%%:*}
    case "$value" in /usr/lib/*|/usr/include/?*) ;; *) continue ;; esac
    [ -e "$value" ] || continue
    match=0
    while read -r prefix; do
        # find_package's variables are spelt in capitals or as the package is (FREETYPE_, GTest_).
        if [[ "$name" == "$prefix"* || "$name" == "${prefix^^}"* ]]; then match=1; break; fi
    done <<<"$required"
    [ $match -eq 1 ] || continue
    owner=$(dpkg-query -S "$value" 2>/dev/null | head -n 1 | cut -d: -f1 | cut -d, -f1) || true
    checked=$((checked + 1))
    if [ -z "$owner" ]; then
        echo "$name=$value belongs to no Debian package"
        status=1
    elif ! grep -qxF "$owner" <<<"$listed"; then
        echo "$name=$value comes from '$owner', which scripts/deps.sh does not install"
        status=1
    fi
done < <(grep -E '^[A-Za-z0-9_]+:(FILEPATH|PATH)=' "$cache")
if [ $checked -eq 0 ]; then
    echo "no library of the build was found in $cache"
    exit 1
fi
[ $status -eq 0 ] && echo "$checked libraries of the build come from packages scripts/deps.sh installs"
exit $status
