#!/usr/bin/env bash
# The tests' prefix keeps its profile folders to itself: each user's Desktop, Documents, Downloads, Music,
# Pictures, Videos and Templates are folders inside the prefix, and no link under the users' folders leads
# out of it. (A new prefix links them to the Unix home, where every shortcut the tests make would land.)
set -euo pipefail
build=$1
source_dir=$2
"$source_dir/tools/wine-session" start "$build" > /dev/null 2>&1 < /dev/null
. "$source_dir/tools/wine-env" "$build"
prefix=$(cd "$WINEPREFIX" && pwd -P)
users="$prefix/drive_c/users"
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}
inside() {
  case "$(readlink -m "$1")" in "$prefix"/*) return 0 ;; *) return 1 ;; esac
}

checked=0
for user in "$users"/*/; do
  user=${user%/}
  [ "$(basename "$user")" = Public ] && continue
  for folder in Desktop Documents Downloads Music Pictures Videos AppData/Roaming/Microsoft/Windows/Templates; do
    path="$user/$folder"
    checked=$((checked + 1))
    # A link is named by the search below.
    if [ ! -L "$path" ] && ! inside "$path"; then
      fail "$path leads outside the prefix, to $(readlink -m "$path")"
    elif [ ! -d "$path" ]; then
      fail "$path is no folder"
    fi
  done
done
[ "$checked" -gt 0 ] || fail "no user's folder in $users"
while IFS= read -r -d '' link; do
  inside "$link" || fail "$link leads outside the prefix, to $(readlink -m "$link")"
done < <(find "$users" -type l -print0)
[ "$failures" -eq 0 ]
