#include "platform/ShellCommand.h"

#include <algorithm>
#include <cctype>

namespace dxfsxf {

std::string ProgramOfCommand(std::string_view command) {
    if (!command.empty() && command.front() == '"') {
        const auto close = command.find('"', 1);
        return std::string(command.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(command.substr(0, command.find(' ')));
}

bool ProgramQuoteNeverCloses(std::string_view command) {
    return command.starts_with('"') && command.find('"', 1) == std::string_view::npos;
}

bool FitsFindExecutable(std::string_view programPath) { return Utf16Length(programPath) <= kLongestShellProgramPath; }

namespace {
bool CommandKeyExists(OsServices& os, const std::string& progId, const std::string& verb) {
    return os.ClassesKeyExists(ClassesHive::ClassesRoot, progId + "\\shell\\" + verb + "\\command");
}
}  // namespace

std::vector<std::string> VerbList(std::string_view shellDefault) {
    std::vector<std::string> verbs;
    for (std::size_t at = 0; at <= shellDefault.size();) {
        const auto comma = std::min(shellDefault.find(',', at), shellDefault.size());
        if (const auto verb = Trimmed(shellDefault.substr(at, comma - at), " "); !verb.empty())
            verbs.emplace_back(verb);
        at = comma + 1;
    }
    return verbs;
}

ShellCommandRead CommandTheShellReads(OsServices& os, const std::string& progId) {
    using Status = ShellCommandRead::Status;
    ShellCommandRead read;
    const std::string shell = progId + "\\shell";
    const ValueRead listed = os.ClassesValue(ClassesHive::ClassesRoot, shell, "");
    if (listed.status != kErrorSuccess) {
        read.status = Status::Unreadable;
        return read;
    }
    for (const std::string& verb : VerbList(listed.value ? TextOf(*listed.value).value_or("") : ""))
        if (CommandKeyExists(os, progId, verb)) {
            read.verb = verb;
            break;
        }
    if (read.verb.empty() && CommandKeyExists(os, progId, "open")) read.verb = "open";
    if (read.verb.empty()) {
        const auto verbs = os.ClassesSubKeys(ClassesHive::ClassesRoot, shell);
        if (verbs.empty()) return read;
        read.verb = verbs.front();
    }
    return CommandOfVerb(os, progId, read.verb);
}

ShellCommandRead CommandOfVerb(OsServices& os, const std::string& progId, const std::string& verb) {
    using Status = ShellCommandRead::Status;
    ShellCommandRead read;
    read.verb = verb;
    read.key = progId + "\\shell\\" + verb + "\\command";
    const ValueRead command = os.ClassesValue(ClassesHive::ClassesRoot, read.key, "");
    if (command.status != kErrorSuccess) read.status = Status::Unreadable;
    if (command.status != kErrorSuccess || !command.value) return read;
    if (command.value->type != kRegSz && command.value->type != kRegExpandSz) {
        read.status = Status::NotText;
        return read;
    }
    RegistryValue asText = *command.value;
    asText.type = kRegSz;  // REG_EXPAND_SZ is stored the same way
    read.stored = TextOf(asText).value_or("");
    read.expandable = command.value->type == kRegExpandSz;
    read.raw = TrimmedStart(read.stored, " \t");
    read.text = TrimmedStart(os.ExpandEnvironment(read.stored), " \t");
    read.status = Status::Command;
    return read;
}

std::vector<std::string> ClassesOfExtension(OsServices& os, const std::string& extension) {
    std::vector<std::string> classes;
    const auto add = [&](const std::string& name) {
        const bool seen = std::any_of(classes.begin(), classes.end(),
                                      [&](const std::string& kept) { return LowerAscii(kept) == LowerAscii(name); });
        if (!name.empty() && !seen) classes.push_back(name);
    };
    if (const auto choice = os.UserChoiceProgId(extension)) add(*choice);
    const ValueRead progId = os.ClassesValue(ClassesHive::ClassesRoot, extension, "");
    if (progId.value) add(TextOf(*progId.value).value_or(""));
    if (os.ClassesKeyExists(ClassesHive::ClassesRoot, extension + "\\shell")) add(extension);
    return classes;
}

bool FindExecutableMayBeAsked(OsServices& os, const std::string& extension) {
    for (const std::string& name : ClassesOfExtension(os, extension))
        if (!FindExecutableMayRead(CommandTheShellReads(os, name)) ||
            !FindExecutableMayRead(CommandOfVerb(os, name, "open")))
            return false;
    return true;
}

ShellCommandRead CommandOfExtension(OsServices& os, const std::string& extension) {
    if (const auto choice = os.UserChoiceProgId(extension)) return CommandTheShellReads(os, *choice);
    ShellCommandRead read;
    for (const std::string& name : ClassesOfExtension(os, extension))
        if (read = CommandTheShellReads(os, name); read.status != ShellCommandRead::Status::NoCommand) break;
    return read;
}

bool FindExecutableMayRead(const ShellCommandRead& read) {
    if (read.status != ShellCommandRead::Status::Command) return true;
    if (ProgramQuoteNeverCloses(read.raw) || ProgramQuoteNeverCloses(read.text)) return false;
    if (!FitsFindExecutable(ProgramOfCommand(read.text))) return false;
    // Windows expands a REG_EXPAND_SZ command, Wine any: a REG_SZ one must fit as stored too.
    return read.expandable || FitsFindExecutable(ProgramOfCommand(read.raw));
}

std::string ExtensionOf(std::string_view path) {
    const auto slash = path.rfind('\\');
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(path.substr(dot));
}

namespace {
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Variables written as %NAME%, each name of letters, digits and _()-; nothing else of '%'.
bool OnlyVariables(std::string_view text) {
    for (auto open = text.find('%'); open != std::string_view::npos; open = text.find('%', open + 1)) {
        const auto close = text.find('%', open + 1);
        if (close == std::string_view::npos || close == open + 1) return false;
        for (const char c : text.substr(open + 1, close - open - 1))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '(' && c != ')' && c != '-')
                return false;
        open = close;
    }
    return true;
}

// A class the shell reaches from an extension by name, not by following another extension.
bool NamesAClassDirectly(std::string_view name) {
    return !name.starts_with('.') && name.find('%') == std::string_view::npos && !HasControl(name);
}
}  // namespace

bool IsOfASafeShape(std::string_view command, bool variables) {
    command = TrimmedStart(command, " \t");
    if (command.empty()) return false;
    std::string_view program, rest;
    if (command.starts_with('"')) {
        const auto close = command.find('"', 1);
        if (close == std::string_view::npos) return false;
        program = command.substr(1, close - 1);
        rest = command.substr(close + 1);
    } else {
        const auto blank = std::min(command.find(' '), command.size());
        program = command.substr(0, blank);
        rest = command.substr(blank);
    }
    if (program.empty() || program.find('"') != std::string_view::npos || HasControl(program) ||
        !FitsFindExecutable(program))
        return false;
    if (variables ? !OnlyVariables(program) : program.find('%') != std::string_view::npos) return false;
    if (!rest.empty() && !rest.starts_with(' ')) return false;
    std::size_t placeholders = 0;
    for (std::size_t at = 0; at < rest.size();) {
        const auto end = std::min(rest.find(' ', at), rest.size());
        const std::string_view word = rest.substr(at, end - at);
        if (word == "%1" || word == "\"%1\"")
            ++placeholders;
        else if (word.find('%') != std::string_view::npos || HasControl(word))
            return false;
        at = end + 1;
    }
    return placeholders <= 1 && Utf16Length(command) <= kLongestSafeCommand;
}

bool IsSafeToRead(const ShellCommandRead& read) {
    using Status = ShellCommandRead::Status;
    if (read.status == Status::NoCommand) return true;
    if (read.status != Status::Command) return false;
    // Both readings closing their quote and fitting the buffer: what FindExecutableMayRead asks, and more.
    return IsOfASafeShape(read.text) && IsOfASafeShape(read.raw, true);
}

bool ShellMayBeAskedHere(OsServices& os, const std::string& association) {
    std::vector<std::string> classes{association};
    if (association.starts_with('.')) {
        const ValueRead progId = os.ClassesValue(ClassesHive::ClassesRoot, association, "");
        if (progId.status != kErrorSuccess) return false;
        if (progId.value) {
            const auto name = TextOf(*progId.value);
            if (!name || (!name->empty() && !NamesAClassDirectly(*name))) return false;
        }
        if (const auto choice = os.UserChoiceProgId(association); choice && !NamesAClassDirectly(*choice)) return false;
        if (os.ProfileListsExtension(association)) return false;
        classes = ClassesOfExtension(os, association);
    } else if (!NamesAClassDirectly(association)) {
        return false;
    }
    for (const std::string& name : classes)
        if (!IsSafeToRead(CommandTheShellReads(os, name)) || !IsSafeToRead(CommandOfVerb(os, name, "open")))
            return false;
    return true;
}

std::string ProgramNamedBy(std::string_view command) {
    std::string program = ProgramOfCommand(command);
    const std::string lower = command.starts_with('"') ? std::string() : LowerAscii(command);
    for (auto end = lower.find(".exe"); end != std::string::npos; end = lower.find(".exe", end + 1))
        if (end + 4 == command.size() || command[end + 4] == ' ') {
            program = std::string(command.substr(0, end + 4));
            break;
        }
    return Trimmed(program, " \t").empty() ? std::string() : program;
}

std::optional<std::string> ResolvedProgram(std::string_view command, const IsFileFn& isFile) {
    if (command.starts_with('"')) return ProgramOfCommand(command);
    for (auto blank = command.find(' '); blank != std::string_view::npos; blank = command.find(' ', blank + 1))
        if (isFile(std::string(command.substr(0, blank)))) return std::string(command.substr(0, blank));
    if (isFile(std::string(command))) return std::string(command);
    return std::nullopt;
}

std::string ShellsOwnProgram(std::string_view command, const IsFileFn& isFile,
                             const std::function<std::optional<std::string>()>& query) {
    const auto resolved = ResolvedProgram(command, isFile);
    if (const std::string started = resolved.value_or(ProgramNamedBy(command)); !FitsFindExecutable(started))
        return started;
    if (auto answer = query()) return *answer;
    return resolved.value_or(ProgramOfCommand(command));
}

bool NamesNoProgram(std::string_view program) {
    return Trimmed(program, " \t").empty() || program.find('%') != std::string_view::npos;
}

std::string ProgramAsStarted(OsServices& os, const std::string& program) {
    const auto name = program.rfind('\\') == std::string::npos ? 0 : program.rfind('\\') + 1;
    if (program.empty() || program.find('.', name) != std::string::npos || os.IsFile(program)) return program;
    return os.IsFile(program + ".exe") ? program + ".exe" : program;
}

bool SameProgram(OsServices& os, const std::string& a, const std::string& b) {
    const std::string startedA = ProgramAsStarted(os, a), startedB = ProgramAsStarted(os, b);
    return os.SameFile(startedA, startedB).value_or(os.SameFileName(startedA, startedB));
}

}  // namespace dxfsxf
