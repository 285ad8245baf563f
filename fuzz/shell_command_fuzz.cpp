// An open command another program wrote, read as the probe reads it: the
// program it names, the verbs a shell key lists, and whether FindExecutable
// may be given it; and the same bytes as what a child wrote back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ShellCommand.h"
#include "platform/ShellQuestion.h"

namespace {
void Check(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dxfsxf;
    const std::string command(reinterpret_cast<const char*>(data), size);

    const std::string program = ProgramOfCommand(command);
    Check(program.size() <= command.size());
    Check(command.find(program) != std::string::npos);
    if (command.starts_with('"') && !ProgramQuoteNeverCloses(command)) Check(program.find('"') == std::string::npos);
    if (!command.starts_with('"')) Check(program.find(' ') == std::string::npos);

    const std::string named = ProgramNamedBy(command);
    Check(named.size() <= command.size());
    Check(command.find(named) != std::string::npos);

    for (const std::string& verb : VerbList(command)) {
        Check(!verb.empty());
        Check(verb.find(',') == std::string::npos);
        Check(verb.front() != ' ' && verb.back() != ' ');
    }

    // What the guard lets through must close its quote and fit the buffer,
    // read as stored and as expanded.
    ShellCommandRead read;
    read.status = ShellCommandRead::Status::Command;
    read.raw = read.text = command.substr(
        command.find_first_not_of(" \t") == std::string::npos ? command.size() : command.find_first_not_of(" \t"));
    if (FindExecutableMayRead(read)) {
        Check(!ProgramQuoteNeverCloses(read.text));
        Check(FitsFindExecutable(ProgramOfCommand(read.text)));
    }
    (void)NamesNoProgram(named);

    // A safe shape holds no '%' in its program and no more than one placeholder.
    if (IsOfASafeShape(command)) {
        Check(ProgramOfCommand(read.text).find('%') == std::string::npos);
        Check(FitsFindExecutable(ProgramOfCommand(read.text)));
    }

    // A child's output: a reply read back is written again the same way.
    if (const auto reply = ReplyFrom(command)) Check(ReplyFrom(ReplyText(*reply)) == reply);
    if (const auto question = QuestionFrom(command)) Check(QuestionFrom(ArgumentsOf(*question)) == question);
    Check(ReplyFrom(ReplyText({33, command})) == ShellReply({33, command}));
    return 0;
}
