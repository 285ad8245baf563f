# Sourced: the test drives of tests/support/test-drives.txt under Wine.
#   test_drives_fill ROOT SHARED   fills the drives' folders: each in ROOT,
#                                  a shared one in SHARED; once per table
#   test_drives_map ROOT SHARED    the prefix's dosdevices links
#   test_drives_export             the variables the tests read
# TestDrives.cpp reads the same table on Windows.
test_drives_table="$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/test-drives.txt"

# Each row of the table: its kind, then the rest of the line.
test_drives_rows() {
  local kind rest
  while read -r kind rest; do
    case "$kind" in '' | '#'*) continue ;; esac
    printf '%s\t%s\n' "$kind" "$rest"
  done <"$test_drives_table"
}

# One line for each path a PATH with {FROM..TO} stands for.
test_drives_expand() {
  local path=$1 number width text
  if [[ "$path" =~ ^([^{]*)\{([0-9]+)\.\.([0-9]+)\}(.*)$ ]]; then
    local head=${BASH_REMATCH[1]} from=${BASH_REMATCH[2]} to=${BASH_REMATCH[3]} tail=${BASH_REMATCH[4]}
    width=${#from}
    for ((number = 10#$from; number <= 10#$to; number++)); do
      printf -v text '%0*d' "$width" "$number"
      test_drives_expand "$head$text$tail"
    done
  else
    printf '%s\n' "$path"
  fi
}

# Whether a place of the table lies in a shared folder.
test_drives_is_shared() {
  local first=${1%%\\*} kind rest
  while IFS=$'\t' read -r kind rest; do
    [ "$kind" = shared ] && [ "$rest" = "$first" ] && return 0
  done < <(test_drives_rows)
  return 1
}

# Where a place of the table is on this machine.
test_drives_place() {
  local root=$1 shared=$2 place=$3
  test_drives_is_shared "$place" && root=$shared
  printf '%s/%s\n' "$root" "${place//\\//}"
}

# The full paths of a PATH of the table, one for each line.
test_drives_paths() {
  local root=$1 shared=$2 place=$3
  test_drives_is_shared "$place" && root=$shared
  test_drives_expand "$place" | tr '\\' '/' | INTO=$root awk '{ print ENVIRON["INTO"] "/" $0 }'
}

test_drives_fill() {
  local root=$1 shared=$2 kind rest target path
  mkdir -p "$root" "$shared"
  local -A filled=()
  cmp -s "$test_drives_table" "$root/.filled" && filled[$root]=yes
  cmp -s "$test_drives_table" "$shared/.filled" && filled[$shared]=yes
  while IFS=$'\t' read -r kind rest; do
    path=$root
    test_drives_is_shared "$rest" && path=$shared
    [ -n "${filled[$path]:-}" ] && continue
    case "$kind" in
      folder) test_drives_paths "$root" "$shared" "$rest" | xargs -d '\n' mkdir -p ;;
      file)
        test_drives_paths "$root" "$shared" "$rest" >"$root/.files"
        xargs -d '\n' dirname <"$root/.files" | sort -u | xargs -d '\n' mkdir -p
        xargs -d '\n' touch <"$root/.files"
        rm -f "$root/.files"
        ;;
      link)
        read -r target path <<<"$rest"
        path=$(test_drives_place "$root" "$shared" "$path")
        mkdir -p "$(dirname "$path")"
        ln -sfnr "$(test_drives_place "$root" "$shared" "$target")" "$path"
        ;;
    esac
  done < <(test_drives_rows)
  [ -n "${filled[$root]:-}" ] || cp "$test_drives_table" "$root/.filled"
  [ -n "${filled[$shared]:-}" ] || cp "$test_drives_table" "$shared/.filled"
}

test_drives_map() {
  local root=$1 shared=$2 kind letter folder _
  while IFS=$'\t' read -r kind rest; do
    [ "$kind" = drive ] || continue
    read -r letter folder _ <<<"$rest"
    ln -sfn "$(test_drives_place "$root" "$shared" "$folder")" "$WINEPREFIX/dosdevices/${letter,,}:"
  done < <(test_drives_rows)
}

test_drives_export() {
  local kind rest letter folder variable
  while IFS=$'\t' read -r kind rest; do
    [ "$kind" = drive ] || continue
    read -r letter folder variable <<<"$rest"
    [ -n "$variable" ] && export "${variable?}"
  done < <(test_drives_rows)
  return 0
}
