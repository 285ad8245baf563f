// An open command as the shell reads it from the registry, and the program
// it names: worked out once, for the fakes, the real services and the probe.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OsServices.h"
#include "platform/TextUnits.h"

namespace dxfsxf {

// The program an open command starts, read as the shell reads it: the
// quoted first token, or the text up to the first blank.
std::string ProgramOfCommand(std::string_view command);

// Whether a command's program opens a double quotation mark and never
// closes it: Wine's FindExecutable never returns from one (its stack
// overflows), while one left open after the program is no harm.
bool ProgramQuoteNeverCloses(std::string_view command);

// Whether FindExecutable may be asked about a kind whose command names this
// program (after expansion): its buffer of MAX_PATH characters must hold the
// path as the command quotes it and the NUL. Wine's overruns its stack past that.
inline constexpr std::size_t kLongestShellProgramPath = kMaxPathLength - 2 - 1;
bool FitsFindExecutable(std::string_view programPath);

// The verbs of a shell key's default value: a comma-separated list, each
// name without the blanks around it; empty names dropped.
std::vector<std::string> VerbList(std::string_view shellDefault);

// A class's open command as the shell reads it: the first verb of the
// shell key's default list whose command key exists, else open, else the
// first verb there is; its command expanded (Wine expands %VAR% in any
// command, not only REG_EXPAND_SZ), leading blanks and tabs skipped.
struct ShellCommandRead {
    enum class Status {
        Command,    // text holds it
        NoCommand,  // no verb, or no default value
        NotText,    // the command is not a string value (a number...)
        Unreadable  // a key may not be read
    };
    Status status = Status::NoCommand;
    std::string verb;
    std::string key;          // the command key read, under HKEY_CLASSES_ROOT
    bool expandable = false;  // REG_EXPAND_SZ
    std::string stored;       // as stored
    std::string raw;          // as stored, leading blanks and tabs skipped
    std::string text;         // expanded, leading blanks and tabs skipped
};
ShellCommandRead CommandTheShellReads(OsServices& os, const std::string& progId);
// One verb's command, read the same way.
ShellCommandRead CommandOfVerb(OsServices& os, const std::string& progId, const std::string& verb);

// The classes whose command FindExecutable may read for an extension: the
// user's choice (Windows), the extension's ProgID, and the extension key
// itself where it has verbs of its own. In that order, each once.
std::vector<std::string> ClassesOfExtension(OsServices& os, const std::string& extension);

// The command the shell reads for an extension (".dxf"): the user's choice's
// alone where there is one (Windows), else its ProgID's, else the extension
// key's own verbs.
ShellCommandRead CommandOfExtension(OsServices& os, const std::string& extension);

// Whether FindExecutable may be given a command: its program closes every
// quote it opens and fits the call's buffer, read raw and expanded.
bool FindExecutableMayRead(const ShellCommandRead& read);
// Whether FindExecutable may be asked about an extension: every command it
// may read is sound. Windows' reads the verb above; Wine 8's reads open's
// command only, whatever the shell key lists.
bool FindExecutableMayBeAsked(OsServices& os, const std::string& extension);

// The extension of a document's name (".dxf"), as the shell reads it: from
// its last dot, where that dot is in the file name; empty where none is.
std::string ExtensionOf(std::string_view path);

// The shapes of a command the shell's own code may read in this process,
// written out as safe (Wine's FindExecutable rewrites a command in ways no
// list of bad shapes closes): after any blanks and tabs, one program path,
// quoted or without a blank, that holds no '%', no '"' and no control
// character and fits FindExecutable's buffer; then at most one "%1" or %1
// and arguments with no '%' and no control character; the whole of at most
// kLongestSafeCommand units (commands of 1,030 were measured to return).
// variables: the program may also hold %NAME% references, as a command
// reads before it is expanded.
inline constexpr std::size_t kLongestSafeCommand = 2048;
bool IsOfASafeShape(std::string_view command, bool variables = false);
// A command read, raw and expanded: no command is safe, one that is no text
// or cannot be read is not.
bool IsSafeToRead(const ShellCommandRead& read);
// Whether the shell's own code (FindExecutable, AssocQueryString) may be
// asked about an association in this process: for an extension, its ProgID
// and the user's choice name classes directly (no name that starts with a
// dot), win.ini lists no program for it, and every command the shell may
// read for it is of a safe shape; for a class, its own commands are.
// Anything else is asked in a child process.
bool ShellMayBeAskedHere(OsServices& os, const std::string& association);

// A command's program as the probe names it where the shell names none that
// is there: the quoted first token; unquoted, the shortest run of words that
// ends in ".exe", else the first word. Empty for a blank program.
std::string ProgramNamedBy(std::string_view command);

using IsFileFn = std::function<bool(const std::string&)>;

// The program of an unquoted command as the shell resolves it: the shortest
// run of words up to a blank that names a file; nothing where none does.
// A quoted command's program is its quoted first token.
std::optional<std::string> ResolvedProgram(std::string_view command, const IsFileFn& isFile);

// The program the shell's own query names for an (expanded) command. Where
// the program the command starts is longer than a path buffer, that whole
// path: the query answers such a path with a stub. Else the query's answer,
// else the shortest run of words that names a file, else the first word.
std::string ShellsOwnProgram(std::string_view command, const IsFileFn& isFile,
                             const std::function<std::optional<std::string>()>& query);

// Whether a command's program is a document placeholder or a variable left
// unexpanded ("%1", "%*", "%UNSET%\\x.exe"): no program at all.
bool NamesNoProgram(std::string_view program);

// A program as Windows starts it: a name without an extension that is no
// file is started with ".exe" added.
std::string ProgramAsStarted(OsServices& os, const std::string& program);

// Whether two paths name one program, as Windows starts a name: by the
// file's identity where both can be opened, else by the name.
bool SameProgram(OsServices& os, const std::string& a, const std::string& b);

}  // namespace dxfsxf
