#include "platform/ShellCommand.h"

#include <algorithm>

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
std::string_view Trimmed(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string WithoutLeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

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
    read.raw = WithoutLeadingBlanks(read.stored);
    read.text = WithoutLeadingBlanks(os.ExpandEnvironment(read.stored));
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

}  // namespace dxfsxf
