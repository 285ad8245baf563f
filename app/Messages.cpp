#include "app/Messages.h"

#include <algorithm>

#include "app/Captions.h"
#include "app/Text.h"

namespace dxfsxf::message {

// Outside text (paths, commands, ProgIDs, descriptions, the system's error
// texts) enters a box here only: made printable and cut to a readable length.
namespace {
// A program's name in a box: as long as Settings would show it.
constexpr std::size_t kReadableNameLength = 80;

// Copies the view because a string_view cannot be joined to strings with +. Unlike the wrappers
// below, it neither cuts the text nor makes it printable.
std::string Text(std::string_view text) { return std::string(text); }
std::string Outside(std::string_view text) { return ElidedAtEnd(text); }
// Kept apart from Outside because cutting a path at its end would lose the file name, the part
// that identifies the program.
std::string Path(std::string_view path) { return ElidedPath(path); }
std::string Name(std::string_view name) { return ElidedAtEnd(name, kReadableNameLength); }
// A path in the question after a registration, which must fit the smallest
// screens with all else it says: one box line, its file name kept.
constexpr std::size_t kBriefPathLength = kBoxLineUnits;
std::string BriefPath(std::string_view path) { return ElidedPath(path, kBriefPathLength); }
}  // namespace

std::string ProgramNamed(std::string_view name, std::string_view path) {
    // Testing for an empty path first means the brackets below are written only when there is a
    // path to put in them.
    if (path.empty()) return Name(name);
    return name.empty() ? BriefPath(path) : Name(name) + "（" + BriefPath(path) + "）";
}

std::string NotFound(std::string_view executable) { return Text(executable) + "が見つかりませんでした。"; }

std::string SearchUnfinished(std::string_view drive) {
    return "検索を最後まで終えられませんでした。ドライブ " + Outside(drive) +
           " を読めなくなりました。\n\nドライブがつながっていることを確かめてから、もう一度検索してください。";
}

std::string DriveDenied(std::string_view drive) {
    return "ドライブ " + Outside(drive) +
           " の中を読む権限が、いまの Windows のユーザーにありません。検索できませんでした。\n\n"
           "ほかのドライブを選ぶか、このドライブを読めるように PC の管理者に相談してください。";
}

std::string NoDrive() {
    return "検索するドライブが選ばれていません。何も検索していません。\n\n"
           "「" +
           std::string(kDriveLabelCaption) + "」でドライブを選んでから、もう一度検索してください。";
}

// The length is passed in rather than taken from the box text, since the path shown may be
// shortened and its visible characters need not add up to the number named.
std::string PathTooLong(std::string_view path, std::size_t length, std::size_t limit) {
    return "見つかったプログラムの場所が長すぎるため、関連付けを登録できません。\n"
           "場所の長さは " +
           std::to_string(length) + " 文字です。登録できるのは " + std::to_string(limit) + " 文字までです。\n" +
           Path(path) +
           "\n\nCAD プログラムを、もっと短い名前のフォルダー（たとえば C:\\CAD）にインストールし直してから"
           "（インストールには PC の管理者の権限が要ることがあります）、もう一度検索してください。";
}

// In an open command the shell replaces sequences such as %1 with the document's path, so a
// program under C:\50%1 would be looked for in a different place.
std::string PercentInPath(std::string_view path) {
    return "見つかったプログラムの場所に「%」が含まれているため、関連付けを登録できません。\n"
           "Windows は関連付けのコマンドの「%」を別の文字に置き換えるため、正しいプログラムが開かれません。\n" +
           Path(path) +
           "\n\nCAD プログラムを、「%」を含まない名前のフォルダー（たとえば C:\\CAD）にインストールし直してから"
           "（インストールには PC の管理者の権限が要ることがあります）、もう一度検索してください。";
}

std::string ProgramGone(std::string_view path) {
    return "見つかったプログラムが、検索したときの場所にもうありません。移動または削除されたようです。\n" + Path(path) +
           "\n\n関連付けは登録していません。もう一度検索してから、「" + std::string(kRunCaption) +
           "」を押してください。";
}

std::string VersionUnreadable(std::string_view path, std::string_view button) {
    return "見つかったプログラムの版を、いま読み取れませんでした。ほかのプログラムがこのファイルを開いたままにして"
           "いるか、ファイルのあるドライブが応答していないようです。\n" +
           Path(path) + "\n\nそのプログラムを閉じるか、しばらく待ってから、もう一度「" + std::string(button) +
           "」を押してください。";
}

std::string VersionNoLongerAllows(std::string_view kindName, std::string_view version) {
    // An empty version means none could be read, so it gets a sentence of its own instead of one
    // with a gap where the number belongs.
    const std::string now = version.empty() ? "いまのファイルには版の情報がありません。"
                                            : "いまの版は " + Text(version) + " です。";
    return "見つかったプログラムが、検索したあとで別の版に置き換えられました。" + now + "\nこの版には " +
           Text(kindName) + " ファイルの関連付けを登録できません。\n\n関連付けは登録していません。";
}

// The two flags are independent. reading picks the label for the place and adds that nothing was
// written there; restored picks the closing sentence. When values could not be put back, the text
// refers the user to the window's field, which holds because Register probes the kind again after
// this box, even on failure.
std::string WriteFailed(std::string_view kindName, std::string_view where, std::string_view reason, bool restored,
                        bool reading) {
    return Text(kindName) + " ファイルの関連付けを登録できませんでした。\n" +
           (reading ? "前の値を読めなかった場所: " : "書き込めなかった場所: ") + Path(where) +
           "\n理由: " + Outside(reason) + "\n\n" +
           (reading ? "前の値を元に戻せなくなるため、そこには書き込んでいません。\n" : "") +
           (restored ? "書き込んだ値は元に戻しました。これまでの関連付けがそのまま使われます。"
                     : "書き込んだ値の一部を元に戻せませんでした。いま " + Text(kindName) +
                           " ファイルを開くプログラムは、この画面の欄に表示されます。") +
           // Run as administrator asks a user without the rights for another person's password.
           "\n書き込みが拒まれる場合は、PC の管理者に相談してください。お使いのアカウントが PC "
           "の管理者なら、dxfsxf.exe を右クリック →「管理者として実行」で起動し直しても登録できます。";
}

std::string ChoiceOutranks(std::string_view extension) {
    // Chosen in Settings, or with the Open-with dialog's "always" choice; named just above.
    return "以前に Windows の設定か「プログラムから開く」で、上のアプリが " + Text(extension) +
           " を開くアプリとして選ばれています。この選択は、dxfsxf が登録した関連付けより優先されます。";
}

std::string UnnamedApp() { return "ほかのアプリ（名前を読み取れません）"; }

std::string UnknownOpener() { return "（Windows から、開くプログラムを読み取れませんでした）"; }

// An absent readBack and an empty one are different cases: only the absent one is shown as （なし）,
// while an empty command goes through Outside like other text.
std::string CommandReadBackDiffers(std::string_view kindName, const std::optional<std::string>& readBack) {
    return "Windows は、dxfsxf が書き込んだものとは別の開き方で " + Text(kindName) +
           " ファイルを開きます（ユーザーごとの設定など）。Windows が使う開き方:\n  " +
           (readBack ? Outside(*readBack) : "（なし）");
}

std::string OtherSettingOutranks() { return "Windows がほかの設定を優先しています。"; }

// The middle of the path depends on the current app. With extension .dxf, found name B and current
// name A, the long form reads ".dxf → いまのアプリ（A）→ B"; brief drops the bracketed name, and an empty
// current name leaves a single arrow.
std::string Steps(WindowsGeneration windows, std::string_view extension, std::string_view currentName,
                  std::string_view foundName, std::string_view foundPath, bool brief) {
    // Controls no Microsoft page names in Japanese are described, not quoted.
    const std::string current = currentName.empty() ? " → "
                                : brief             ? " → いまのアプリ → "
                                                    : " → いまのアプリ（" + Name(currentName) + "）→ ";
    const std::string found = brief ? BriefPath(foundPath) : Path(foundPath);
    const std::string settings = "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ →";
    switch (windows) {
        case WindowsGeneration::Eleven:
            return settings + " いちばん上の、ファイルの種類を入力する欄に " + Text(extension) + " と入力" + current +
                   Name(foundName) +
                   // Windows 11 then asks for the program file: the path it needs.
                   " → 既定にするボタン（一覧にないときは、一覧の下の、PC の中からアプリを選ぶ項目で、見つかったプログラム " +
                   found + " を選びます）";
        case WindowsGeneration::Ten:
            // Settings lists only the programs registered for the kind; Open with finds any program file.
            return settings + "「ファイルの種類ごとに既定のアプリを選ぶ」→ 一覧の " + Text(extension) + current +
                   Name(foundName) + "（一覧にないときは、" + Text(extension) +
                   " の図面を右クリック →「プログラムから開く」の中の、別のアプリを選ぶ項目 → "
                   "一覧の下の、PC の中からアプリを探す項目で、見つかったプログラム " +
                   found + " を選び、いつもこのアプリで " + Text(extension) + " ファイルを開くチェックを入れて「OK」）";
        case WindowsGeneration::BeforeTen: break;
    }
    // Reached for BeforeTen through the break above. This route names only the extension and the
    // found program, so brief and the current app's name make no difference here.
    return "コントロール パネル → 既定のプログラム →「ファイルの種類またはプロトコルのプログラムへの関連付け」→ " +
           Text(extension) + " →「プログラムの変更」→ " + Name(foundName);
}

namespace {
std::string NowOpensText(const Verdict& verdict) {
    switch (verdict.now) {
        case NowOpens::Program: return ProgramNamed(verdict.nowName, verdict.nowPath);
        case NowOpens::UnnamedApp: return UnnamedApp();
        case NowOpens::Unknown: return UnknownOpener();
        case NowOpens::AsTheFieldSays: return Outside(verdict.nowShown);
        case NowOpens::Nothing: break;
    }
    return {};
}

// The final return serves OtherSettingOutranks and would also catch a reason added without a case,
// giving it the general wording.
std::string Why(const RegistrationFacts& facts, const Verdict& verdict) {
    switch (verdict.reason) {
        case Reason::ChoiceOutranks: return ChoiceOutranks(facts.extension);
        case Reason::CommandReadBackDiffers: return CommandReadBackDiffers(facts.kindName, facts.readBackCommand);
        case Reason::OtherSettingOutranks: break;
    }
    return OtherSettingOutranks();
}
}  // namespace

// The order of the parts matters: the reason may refer to the app named just above it, and the
// policy notes speak of the steps that follow. The text ends in a question because
// SayWhenNotInForce shows it as a yes/no box.
std::string NotInForce(const RegistrationFacts& facts, const Verdict& verdict) {
    const std::string kind = Text(facts.kindName), now = NowOpensText(verdict);
    const std::string opens = now.empty() ? "いまは " + kind + " ファイルを開くプログラムがありません。"
                                          : kind + " ファイルはいまも次のプログラムで開きます。\n  " + now;
    std::string text = kind + " ファイルの関連付けを登録しました。ただし、" + opens + "\n理由: " + Why(facts, verdict) +
                       "\n\n";
    // Only where the policy lists the extension: many offices set only the browser and PDF.
    if (facts.policy == PolicyOn::SetsIt)
        text += "この PC では、PC の管理者が、サインインのたびに " + Text(facts.extension) +
                " を開くアプリを設定しています。次の手順で選んでも、次のサインインまでです。ずっと切り替えるには、"
                "PC の管理者に相談してください。\n\n";
    if (facts.policy == PolicyOn::MaySetIt)
        text += "この PC には、PC の管理者が既定のアプリを決める設定があります。その設定が " + Text(facts.extension) +
                " を開くアプリも決めているときは、次の手順で選んだアプリは次にサインインするまで使われます。"
                "ずっと切り替えるには、PC の管理者に相談してください。\n\n";
    // The wording is chosen by the Windows generation, but SayWhenNotInForce acts on
    // verdict.offer. The two must agree, or a yes would open something other than what the
    // question named.
    if (facts.windows == WindowsGeneration::BeforeTen)
        return text + "見つかったプログラムに切り替えるには、「プログラムから開く」で " + Name(facts.foundName) +
               " を選んでください。\nいま「プログラムから開く」を表示しますか?";
    return text + "見つかったプログラムに切り替えるには、Windows の設定で次のとおり選んでください。\n  " +
           Steps(facts.windows, facts.extension, verdict.currentName, facts.foundName, facts.found, true) +
           "\n\nいま Windows の設定（既定のアプリ）を開きますか?";
}

// Follows a yes whose dialog or settings page did not open. Nothing above names the current app in
// this box, so Steps runs with brief left false and names it.
std::string StepsByHand(const RegistrationFacts& facts, const Verdict& verdict) {
    const std::string what = facts.windows == WindowsGeneration::BeforeTen
                                 ? "「プログラムから開く」を表示できませんでした。"
                                 : "Windows の設定を開けませんでした。";
    return what + "次の手順で、" + Text(facts.extension) + " を開くプログラムを選んでください。\n\n" +
           Steps(facts.windows, facts.extension, verdict.currentName, facts.foundName, facts.found);
}

// The path gets a line of its own, so that Fatal, which shortens line by line, can cut it without
// touching the sentences around it.
std::string ProbeFolderInTheWay(std::string_view path) {
    return "どのプログラムで開くかを Windows に尋ねるためのファイルを作れませんでした。同じ名前のフォルダーがあります。\n" +
           std::string(path) +
           "\nこのフォルダーが要らなければ、名前を変えるか削除してから、dxfsxf を起動し直してください。";
}

std::string WindowNotMade(std::string_view call, std::string_view windowClass, std::string_view reason) {
    return "ウィンドウを作れませんでした（" + std::string(call) + "、" + std::string(windowClass) + "）。\n" +
           std::string(reason);
}

std::string Fatal(std::string_view what) {
    // The reason's own lines stay lines; only what each holds is outside text.
    std::string reason;
    // The bound is <= so that an empty reason still makes one pass and a trailing newline still
    // yields its empty last line; substr accepts a start equal to the size. For "ab\ncd" the
    // pieces start at 0 and 3, and the next start, 6, is past the size of 5 and ends the loop.
    for (std::size_t start = 0; start <= what.size();) {
        // find gives npos, the largest value, when no newline is left; min turns that into the end
        // of the text.
        const std::size_t end = std::min(what.find('\n', start), what.size());
        reason += (start ? "\n" : "") + Path(what.substr(start, end - start));
        start = end + 1;
    }
    return "エラーが発生したため、dxfsxf を終了します。\n\n" + reason +
           "\n\n表示された理由と場所を書き留めて、PC の管理者に相談してください。";
}

}  // namespace dxfsxf::message
