#!/usr/bin/env bash
# Runs the README's test command in a fresh Debian 12 (bookworm) minbase root
# that holds nothing but what the command installs itself: the proof that a
# new machine builds the project and passes its tests.
#
#   bash scripts/clean-room.sh [command ...]     default: bash scripts/test.sh
#
# Needs root (or sudo), debootstrap (installed when missing) and the network.
# The pristine root is made once with debootstrap from the mirror that the
# host's apt already uses and kept as a tarball in the cache folder; every run
# unpacks a fresh copy, copies the checkout's tracked files in (with their
# uncommitted changes), mounts /proc, /sys, /dev and /dev/shm, and runs the
# command inside with a clean environment. Downloaded packages are kept in the
# cache folder between runs; nothing installed is. The script exits with the
# command's status, or 125 when it could not make the root.
#
# ZELO_CLEAN_ROOM_CACHE (default /var/cache/zelo-clean-room) holds the tarball
# and the packages; ZELO_CLEAN_ROOM_DIR (default /var/tmp/zelo-clean-room) the
# root of the current run, removed after a pass and kept after a failure until
# the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout="$PWD"

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=ZELO_CLEAN_ROOM_CACHE,ZELO_CLEAN_ROOM_DIR bash "$0" "$@"
fi

suite=bookworm
cache="${ZELO_CLEAN_ROOM_CACHE:-/var/cache/zelo-clean-room}"
work="${ZELO_CLEAN_ROOM_DIR:-/var/tmp/zelo-clean-room}"
root="$work/root"
tarball="$cache/$suite-minbase.tar"
packages="$cache/apt-archives"
command=("$@")
((${#command[@]})) || command=(bash scripts/test.sh)

say() { printf 'clean-room: %s\n' "$*" >&2; }
cannot_make_root() {
    say "could not make the Debian 12 root: $*"
    exit 125
}

# The host's Debian archive entries for this suite, one "URI SUITE COMPONENTS..."
# line each, from both the one-line (.list) and the deb822 (.sources) formats.
debian_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -E 's/#.*//; s/\[[^]]*\]//' "$file" | awk '$1 == "deb" { $1 = ""; print }'
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no")
                    for (u = 1; u <= nu; ++u) for (s = 1; s <= ns; ++s) print uris[u], suites[s], components
                types = ""; enabled = ""; components = ""; nu = 0; ns = 0
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
                if (key == "types") types = $0
                else if (key == "enabled") enabled = tolower($0)
                else if (key == "components") components = $0
                else if (key == "uris") nu = split($0, uris, " ")
                else if (key == "suites") ns = split($0, suites, " ")
            }
            END { flush() }
        ' "$file"
    done
}

# Unmounts everything below the root, deepest first; fails if anything stays.
unmount_root() {
    local target
    [ -d "$root" ] || return 0
    while read -r target; do
        umount "$target" 2>/dev/null || umount --lazy "$target"
    done < <(findmnt --raw --noheadings --output TARGET | awk -v top="$root" 'index($0, top "/") == 1' | sort -r)
    if findmnt --raw --noheadings --output TARGET | awk -v top="$root" 'index($0, top "/") == 1 || $0 == top' |
        grep -q .; then
        say "something is still mounted below $root; not removing it"
        return 1
    fi
}

# A bind-mounted /dev must never be in reach of a recursive delete: unmount
# first, check, and never cross into another file system.
clear_root() {
    unmount_root
    if mountpoint --quiet "$root/dev" 2>/dev/null || mountpoint --quiet "$root/proc" 2>/dev/null; then
        say "$root still has a mounted /dev or /proc; not removing it"
        return 1
    fi
    rm -rf --one-file-system "$root"
}

make_pristine_root() {
    local mirror="$1" staging="$cache/staging"
    command -v debootstrap >/dev/null ||
        { say "installing debootstrap"; apt-get install -y -q debootstrap >/dev/null; } ||
        cannot_make_root "debootstrap is not installed and could not be installed (apt-get install debootstrap)"
    say "making a pristine $suite minbase root from $mirror (once; cached in $tarball)"
    rm -rf --one-file-system "$staging"
    mkdir -p "$staging"
    if ! debootstrap --variant=minbase "$suite" "$staging" "$mirror" >"$cache/debootstrap.log" 2>&1; then
        tail -n 5 "$cache/debootstrap.log" >&2
        rm -rf --one-file-system "$staging"
        cannot_make_root "debootstrap failed (no network, or the mirror $mirror cannot be reached); log: $cache/debootstrap.log"
    fi
    tar -C "$staging" -cf "$tarball.part" .
    mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$staging"
}

mapfile -t sources < <(debian_sources | awk -v s="$suite" '$2 == s || $2 == s "-updates" || $2 == s "-security"' | sort -u)
mirror="$(printf '%s\n' "${sources[@]}" | awk -v s="$suite" '$2 == s { print $1; exit }')"
[ -n "$mirror" ] || cannot_make_root "the host's apt sources name no Debian $suite archive to take packages from"

mkdir -p "$cache" "$packages" "$work"
[ -f "$tarball" ] || make_pristine_root "$mirror"

trap 'unmount_root || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
clear_root || exit 125
mkdir -p "$root"
tar -C "$root" -xf "$tarball" || cannot_make_root "could not unpack $tarball"

printf 'deb %s\n' "${sources[@]}" >"$root/etc/apt/sources.list"
cp --dereference /etc/resolv.conf "$root/etc/resolv.conf"
# How the host reaches its mirror (a proxy, a frozen snapshot's dates) holds in here too.
for file in /etc/apt/apt.conf.d/*; do
    if grep -qs '^[[:space:]]*Acquire::' "$file"; then cp "$file" "$root/etc/apt/apt.conf.d/"; fi
done

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount --bind "$packages" "$root/var/cache/apt/archives"

# The tracked files as they stand, uncommitted changes included; a checkout
# without its git history is copied whole but for build folders.
mkdir -p "$root/root/zelo-launch"
if git -C "$checkout" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    snapshot="$(git -C "$checkout" stash create 2>/dev/null || true)"
    git -C "$checkout" archive --format=tar "${snapshot:-HEAD}" | tar -C "$root/root/zelo-launch" -x
else
    tar -C "$checkout" --exclude='./build*' -c . | tar -C "$root/root/zelo-launch" -x
fi

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb)
for variable in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [ -z "${!variable:-}" ] || environment+=("$variable=${!variable}")
done

say "running '${command[*]}' in a fresh $suite root at $root"
status=0
chroot "$root" /usr/bin/env -i "${environment[@]}" bash -c 'cd /root/zelo-launch && exec "$@"' clean-room \
    "${command[@]}" || status=$?

if [ "$status" -eq 0 ]; then
    say "passed"
    clear_root || true
else
    say "'${command[*]}' failed with status $status; the root stays at $root until the next run"
fi
exit "$status"
