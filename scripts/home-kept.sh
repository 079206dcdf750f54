#!/usr/bin/env bash
# Runs the command given (the tests) and fails when it changed anything in
# the user's home: the tests and everything they start keep to homes of
# their own in the build tree. As root the command runs in a mount namespace
# of its own in which the home is an overlay: whatever it writes, renames or
# removes there lands in a scratch layer instead, which is listed and then
# dropped; exact whatever else runs on the machine meanwhile, and the home
# is never touched. Otherwise the home is listed (names, sizes, times)
# before and after and the lists compared, so that another program of the
# user's that writes there meanwhile shows up as well (SUITE_HOME_CHECK=0
# leaves the check out). The working folder (the source and build trees)
# counts as no part of the home when it lies in it.
set -euo pipefail
if [ "${SUITE_HOME_CHECK:-1}" = 0 ] || [ -z "${HOME:-}" ] || [ ! -d "$HOME" ]; then
  exec "$@"
fi
home=$(cd "$HOME" && pwd -P)
here=$(pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

# An overlay takes no comma or colon in its folders' names.
if [ "$(id -u)" -eq 0 ] && [[ "$home$scratch" != *[,:]* ]] && unshare --mount true 2>/dev/null; then
  # The script goes in as an argument, not on standard input, which the
  # command inherits and may read.
  inside=$(cat <<'INSIDE'
set -euo pipefail
home=$1 here=$2 scratch=$3
shift 3
# What the set-up says goes to a file, told when it fails.
exec 3>&2 2>"$scratch/setup"
mkdir "$scratch/layer"
mount -t tmpfs tmpfs "$scratch/layer"
mkdir "$scratch/layer/upper" "$scratch/layer/work"
inside=0
case "$here/" in "$home"/*) inside=1 ;; esac
if [ $inside = 1 ]; then
  mkdir "$scratch/here"
  mount --bind "$here" "$scratch/here"
fi
mount -t overlay overlay -o "lowerdir=$home,upperdir=$scratch/layer/upper,workdir=$scratch/layer/work" "$home"
[ $inside = 0 ] || mount --bind "$scratch/here" "$here"
cd "$here"
touch "$scratch/ran"
exec 2>&3 3>&-
code=0
"$@" || code=$?
(cd "$scratch/layer/upper" && find . -mindepth 1 | sort) > "$scratch/changed"
exit $code
INSIDE
)
  unshare --mount --propagation private bash -c "$inside" home-kept "$home" "$here" "$scratch" "$@" </dev/null || status=$?
fi
# Where the overlay could not be made, the command has not run yet.
if [ ! -e "$scratch/ran" ]; then
  [ ! -s "$scratch/setup" ] || echo "No overlay of the home ($(head -n 1 "$scratch/setup")): the home is listed before and after."
  status=0
  list() {
    find "$home" -xdev -path "$here" -prune -o -printf '%p %s %T@ %m\n' 2>/dev/null | sort
  }
  list > "$scratch/before"
  "$@" || status=$?
  list > "$scratch/after"
  diff "$scratch/before" "$scratch/after" | grep '^[<>]' > "$scratch/changed" || true
fi

if [ -s "$scratch/changed" ]; then
  echo "The tests changed the user's home ($home):"
  head -n 50 "$scratch/changed"
  exit 1
fi
exit $status
