# Sourced: installs a tool the checks run from npm, locked in tools/NAME
# (package.json and package-lock.json), once into build/NAME, and again only
# when its lock changes; prints the folder it is installed in.
#   npm_tool NAME
npm_tool() {
  local name=$1 root tools
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  tools="$root/build/$name"
  mkdir -p "$tools"
  if ! cmp -s "$root/tools/$name/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules" ]; then
    cp "$root/tools/$name/package.json" "$root/tools/$name/package-lock.json" "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) >&2
  fi
  echo "$tools"
}
