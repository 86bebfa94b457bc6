#!/usr/bin/env bash
# Proves the set-up list of kestrum.sh complete. Configures the project into a scratch folder,
# finds the Debian package that owns each CMake package file the configure step read (the
# <Name>_DIR entries of the cache) and fails unless each of them is in the list or comes with
# it. kestrum.sh installs with --no-install-recommends, so only Depends and Pre-Depends count:
# a package reached only through Recommends is absent on a fresh machine.
#   tools/check-setup.sh
# Exit status: 0 complete, 1 a package is missing or a listed name is not a real package,
# 2 the check could not run.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "check-setup: $*" >&2
    exit 2
}

mapfile -t listed < <(./kestrum.sh packages)
[ ${#listed[@]} -gt 0 ] || fail "kestrum.sh lists no packages"

# apt-cache knows only installed packages until the package lists have been fetched once.
lists=/var/lib/apt/lists/
eval "$(apt-config shell lists Dir::State::Lists/d)"
if ! compgen -G "${lists%/}/*_Packages*" >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq || echo "check-setup: apt-get update failed; only installed packages are known" >&2
    elif sudo -n true 2>/dev/null; then
        sudo apt-get update -qq || echo "check-setup: apt-get update failed; only installed packages are known" >&2
    else
        echo "check-setup: the apt package lists were never fetched; only installed packages are known" >&2
    fi
fi

status=0

# A virtual name is never "installed", so kestrum.sh would try to install it on every run. apt-cache
# shows a record for each real package and silently nothing for a virtual one.
declare -A real=()
while IFS= read -r name; do
    real[$name]=1
done < <(apt-cache show --no-all-versions "${listed[@]}" 2>/dev/null | sed -n 's/^Package: //p')
for p in "${listed[@]}"; do
    if [ -z "${real[$p]:-}" ]; then
        echo "check-setup: '$p' in the set-up list is not a package of its own (a virtual name," \
             "a misspelling, or the apt package lists are missing)" >&2
        status=1
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S . -B "$scratch" -G Ninja >"$scratch/configure.log" 2>&1; then
    tail -n 30 "$scratch/configure.log" >&2
    echo "check-setup: the configure step fails with the packages installed now" >&2
    exit 1
fi

# The CMake package files: a <Name>_DIR entry whose folder holds <Name>Config.cmake or
# <name>-config.cmake. Other entries ending in _DIR name include folders.
configs=()
while IFS= read -r line; do
    name=${line%%_DIR:*}
    dir=${line#*=}
    [ -d "$dir" ] || continue
    lower=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
    for candidate in "$dir/${name}Config.cmake" "$dir/${lower}-config.cmake"; do
        if [ -f "$candidate" ]; then
            configs+=("$candidate")
            break
        fi
    done
done < <(grep -E '^[A-Za-z0-9_.+-]+_DIR:[A-Z]+=/' "$scratch/CMakeCache.txt")
files=${#configs[@]}

# Debian 12 merged /lib into /usr/lib and dpkg knows each file only under the name its package
# ships it with, so each file is asked as found, as resolved and under its other spelling; one
# dpkg call for all of them, as each call reads dpkg's whole file list.
spellings() {
    local real
    real=$(realpath -- "$1")
    printf '%s\n' "$1" "$real"
    case "$real" in
        /usr/*) printf '%s\n' "${real#/usr}" ;;
        *) printf '%s\n' "/usr$real" ;;
    esac
}
declare -A owned_by=() # path -> owning packages, blank-separated
if [ "$files" -gt 0 ]; then
    mapfile -t paths < <(for c in "${configs[@]}"; do spellings "$c"; done | sort -u)
    while IFS= read -r line; do
        case "$line" in diversion\ by*) continue ;; esac
        pkgs=${line%%: /*}
        path=/${line#*: /}
        owned_by[$path]=$(printf '%s' "$pkgs" | tr ',' '\n' | sed -e 's/^ *//' -e 's/:.*//' | tr '\n' ' ')
    done < <(dpkg -S "${paths[@]}" 2>/dev/null || true)
fi

declare -A owners=() # package -> one of its files, for the message
for config in "${configs[@]}"; do
    found=
    while IFS= read -r spelling; do
        found=${owned_by[$spelling]:-}
        [ -n "$found" ] && break
    done < <(spellings "$config")
    if [ -z "$found" ]; then
        echo "check-setup: $config belongs to no Debian package, so the set-up cannot provide it" >&2
        status=1
        continue
    fi
    for pkg in $found; do
        [ -n "${owners[$pkg]:-}" ] || owners[$pkg]=$config
    done
done

# Nothing found means the cache was not what this check expects: never pass on that.
[ "$files" -gt 0 ] || fail "the configure step left no CMake package folders in its cache"

declare -A reached=() # the listed packages and all they depend on
while IFS= read -r pkg; do
    reached[$pkg]=1
done < <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
             --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
         grep -E '^[^ ]' | sed -e 's/^<//' -e 's/>$//' -e 's/:.*//')
for p in "${listed[@]}"; do
    reached[$p]=1
done

for pkg in $(printf '%s\n' "${!owners[@]}" | sort); do
    if [ -z "${reached[$pkg]:-}" ]; then
        echo "check-setup: $pkg is missing from the set-up list in kestrum.sh: it owns ${owners[$pkg]}," \
             "and no listed package depends on it (a Recommends is not installed)" >&2
        status=1
    fi
done

if [ $status -eq 0 ]; then
    echo "check-setup: the set-up list is complete ($files CMake package files from ${#owners[@]} packages)"
fi
exit $status
