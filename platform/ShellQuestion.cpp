#include "platform/ShellQuestion.h"

#include <charconv>
#include <vector>

namespace dxfsxf {

namespace {
constexpr std::string_view kReplyWord = "dxfsxf-reply";
constexpr std::string_view kNone = "-";

std::string Hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    for (const char c : text) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

int DigitOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string text;
    text.reserve(hex.size() / 2);
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        const int high = DigitOf(hex[at]), low = DigitOf(hex[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        text += static_cast<char>(high << 4 | low);
    }
    return text;
}

// The words of a text split at single blanks; an empty word where two meet.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0;;) {
        const auto blank = text.find(' ', at);
        words.push_back(text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
        if (blank == std::string_view::npos) return words;
        at = blank + 1;
    }
}
}  // namespace

std::string ArgumentsOf(const ShellQuestion& question) {
    std::string arguments(1, static_cast<char>(question.kind));
    arguments += ' ' + Hex(question.first);
    if (question.kind == ShellQuestion::Kind::Executable) arguments += ' ' + Hex(question.second);
    return arguments;
}

std::optional<ShellQuestion> QuestionFrom(std::string_view arguments) {
    const auto words = Words(arguments);
    if (words.empty() || words[0].size() != 1) return std::nullopt;
    ShellQuestion question;
    question.kind = static_cast<ShellQuestion::Kind>(words[0][0]);
    const std::size_t fields = question.kind == ShellQuestion::Kind::Executable ? 2
                               : question.kind == ShellQuestion::Kind::Program ||
                                       question.kind == ShellQuestion::Kind::Command
                                   ? 1
                                   : 0;
    if (fields == 0 || words.size() != fields + 1) return std::nullopt;
    auto first = Unhex(words[1]);
    auto second = fields == 2 ? Unhex(words[2]) : std::optional<std::string>("");
    if (!first || !second) return std::nullopt;
    question.first = std::move(*first);
    question.second = std::move(*second);
    return question;
}

std::string ReplyText(const ShellReply& reply) {
    return std::string(kReplyWord) + ' ' + std::to_string(reply.code) + ' ' +
           (reply.text ? Hex(*reply.text) : std::string(kNone)) + '\n';
}

std::optional<ShellReply> ReplyFrom(std::string_view output) {
    if (output.size() > kLongestReply || !output.ends_with('\n')) return std::nullopt;
    output.remove_suffix(1);
    const auto words = Words(output);
    if (words.size() != 3 || words[0] != kReplyWord) return std::nullopt;
    ShellReply reply;
    const std::string_view code = words[1];
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), reply.code);
    if (code.empty() || error != std::errc() || end != code.data() + code.size()) return std::nullopt;
    if (words[2] != kNone) {
        reply.text = Unhex(words[2]);
        if (!reply.text) return std::nullopt;
    }
    return reply;
}

}  // namespace dxfsxf
