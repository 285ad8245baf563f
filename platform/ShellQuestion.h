// A question for the shell asked in a child process, and the child's reply.
// Every text goes as hexadecimal UTF-8, so that any path or class name, of
// any length or script, crosses the command line and the pipe unchanged;
// the reply is read strictly, as outside input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dxfsxf {

// The argument that makes the program a child that answers one question and
// ends: it opens no window, takes no lock and writes nothing but its reply.
inline constexpr std::string_view kShellChildSwitch = "/dxfsxf-ask-shell";

struct ShellQuestion {
    enum class Kind : char {
        Executable = 'E',  // FindExecutable: first the document, second the directory
        Program = 'P',     // the program the shell starts for the class first
        Command = 'C',     // the open command the shell reads for the class first
    };
    Kind kind = Kind::Executable;
    std::string first, second;
    friend bool operator==(const ShellQuestion&, const ShellQuestion&) = default;
};

// The question as the child's arguments after the switch ("E 443a 443a5c").
std::string ArgumentsOf(const ShellQuestion& question);
// The question from those arguments; nothing where they are not one.
std::optional<ShellQuestion> QuestionFrom(std::string_view arguments);

struct ShellReply {
    long code = 0;                    // FindExecutable's result; 0 for the other questions
    std::optional<std::string> text;  // nothing: the shell names none
    friend bool operator==(const ShellReply&, const ShellReply&) = default;
};

// The reply as the child writes it: one line.
std::string ReplyText(const ShellReply& reply);
// The reply from what the child wrote: exactly one such line, else nothing.
std::optional<ShellReply> ReplyFrom(std::string_view output);

// The most a reply may hold, in bytes: a text of 32,767 UTF-16 units in
// hexadecimal UTF-8, and the words around it. A child that writes more is
// not answering.
inline constexpr std::size_t kLongestReply = 32767 * 3 * 2 + 64;

}  // namespace dxfsxf
