#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what the desktop reads from it: every file
# is in its place, the desktop entry passes desktop-file-validate, the AppStream metainfo passes
# appstreamcli (no network, warnings count), the file type builds a MIME database, and the
# installed program finds its weapon data in the installed data folder. Any complaint fails.
#   tools/check-install.sh [BUILD_DIR]
# Exit status: 0 all good, 1 a check failed, 2 the check could not run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=org.kestrum.Kestrum

fail() {
    echo "check-install: $*" >&2
    exit 2
}
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./kestrum.sh installs it)"
done
[ -x "$build/bin/kestrum" ] || fail "$build/bin/kestrum is not built"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log" >&2
    fail "cmake --install failed"
}

status=0
complain() {
    echo "check-install: $*" >&2
    status=1
}
for file in bin/kestrum share/kestrum/WeapData.Bin share/applications/$id.desktop \
            share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml \
            share/mime/packages/$id.xml; do
    [ -f "$prefix/$file" ] || complain "$file was not installed"
done

# desktop-file-validate passes an entry with warnings: any word from it counts.
if ! out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || [ -n "$out" ]; then
    complain "the desktop entry does not validate:"$'\n'"$out"
fi
grep -qxF "TryExec=$prefix/bin/kestrum" "$prefix/share/applications/$id.desktop" 2>/dev/null ||
    complain "the desktop entry does not name the installed program"
if ! out=$(appstreamcli validate --no-net --strict --no-color "$prefix/share/metainfo/$id.metainfo.xml" 2>&1); then
    complain "the metainfo does not validate:"$'\n'"$out"
fi
if command -v update-mime-database >/dev/null; then
    # The prefix is named as a data folder, so that the tool has no note to make about it.
    if ! out=$(XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime" 2>&1) || [ -n "$out" ]; then
        complain "the file type does not build a MIME database:"$'\n'"$out"
    fi
fi

# Run away from the build and the user's home: the installed program must find its weapon data
# in the installed data folder, so its only complaint is about the missing vehicle database.
mkdir -p "$scratch/home"
if ! out=$(cd "$scratch" && HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data \
               XDG_CONFIG_HOME=$scratch/home/config "$prefix/bin/kestrum" list "$scratch/none.vhl" 2>&1 >/dev/null); then
    :
fi
case "$out" in
    *WeapData*) complain "the installed program does not find its weapon data:"$'\n'"$out" ;;
    *none.vhl*) ;;
    *) complain "the installed program said something unexpected:"$'\n'"$out" ;;
esac

[ $status -eq 0 ] && echo "check-install: the installed tree validates"
exit $status
