#!/usr/bin/env bash
# Parses the Windows test command (scripts/test.ps1) with a real PowerShell
# grammar (npm's tree-sitter-powershell through web-tree-sitter, locked in
# tools/powershell-grammar), offline once installed into the build tree, so
# that a brace or a quote left open fails here and not on the first Windows
# run. A known limit: a misspelt keyword parses as a command's name.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=npm-tool.sh
source "$root/scripts/npm-tool.sh"
tools=$(npm_tool powershell-grammar)
cp "$root/tools/powershell-grammar/check.js" "$tools/"
node "$tools/check.js" "$root"/scripts/*.ps1
