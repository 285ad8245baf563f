// Parses PowerShell scripts with tree-sitter's PowerShell grammar and prints
// every place it cannot read. A grammar accepts what it cannot tell from a
// command: a misspelt keyword parses as a command's name, and only running
// the script shows it.
//   node check.js SCRIPT...
const fs = require("fs");
const path = require("path");
const { Parser, Language } = require("web-tree-sitter");

function errors(node, found) {
  if (node.isError || node.isMissing) found.push(node);
  for (const child of node.children) errors(child, found);
  return found;
}

(async () => {
  await Parser.init();
  const grammar = path.join(__dirname, "node_modules", "tree-sitter-powershell", "tree-sitter-powershell.wasm");
  const parser = new Parser();
  parser.setLanguage(await Language.load(grammar));
  let failed = false;
  for (const script of process.argv.slice(2)) {
    const tree = parser.parse(fs.readFileSync(script, "utf8"));
    for (const node of errors(tree.rootNode, [])) {
      failed = true;
      const at = node.startPosition;
      console.log(`${script}:${at.row + 1}:${at.column + 1}: ${node.isMissing ? "missing " + node.type : "cannot parse"}: ${node.text.slice(0, 60)}`);
    }
  }
  process.exit(failed ? 1 : 0);
})();
