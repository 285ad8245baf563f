// Every box that carries outside text (a path, a command, a ProgID, a name,
// the system's error text) shows it printable and cut: never raw.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Messages.h"
#include "tests/support/BoxAfterRegistration.h"
#include "tests/support/EveryBox.h"

namespace dxfsxf::test {
namespace {

TEST(Messages, EveryOutsideTextShowsPrintable) {
    // A right-to-left override, which would turn the text after it around, and a long run.
    const std::string outside = "C:\\CAD\u202E\\" + std::string(300, 'x') + "\\verdal.exe";
    for (const auto& box : EveryBoxWithOutsideText()) {
        SCOPED_TRACE(box.name);
        const std::string text = box.box(outside);
        EXPECT_EQ(text.find("\u202E"), std::string::npos) << "shown raw";
        EXPECT_NE(text.find("<U+202E>"), std::string::npos);
        EXPECT_EQ(text.find(std::string(65, 'x')), std::string::npos) << "a line wider than a box may be";
    }
}

// The fatal box keeps its own lines and shows the parts from outside printable.
TEST(Messages, TheFatalBoxKeepsItsOwnLines) {
    EXPECT_EQ(message::Fatal(
                  "ファイルが見つかりません。\nC:\\TEMP\\DXFDUMTEST.DXF\n一時フォルダーの場所を読めませんでした。"),
              "エラーが発生したため、dxfsxf を終了します。\n\n"
              "ファイルが見つかりません。\nC:\\TEMP\\DXFDUMTEST.DXF\n一時フォルダーの場所を読めませんでした。\n\n"
              "表示された理由と場所を書き留めて、PC の管理者に相談してください。");
    EXPECT_EQ(message::Fatal("a\u202Eb\tc"), "エラーが発生したため、dxfsxf を終了します。\n\na<U+202E>b<U+0009>c\n\n"
                                             "表示された理由と場所を書き留めて、PC の管理者に相談してください。");
}

// Inside the box that ends the program, which makes its reason printable.
TEST(Messages, AWindowNotMadeNamesTheCallTheClassAndWhy) {
    EXPECT_EQ(message::WindowNotMade("CreateWindowExW", "BUTTON", "アクセスが拒否されました。"),
              "ウィンドウを作れませんでした（CreateWindowExW、BUTTON）。\nアクセスが拒否されました。");
}

// The boxes' titles, whole; the other tests name them.
TEST(Messages, TheTitlesInWhole) {
    EXPECT_EQ(kSearchResultTitle, "検索結果");
    EXPECT_EQ(kRegistrationTitle, "関連付けの登録");
}

// Every other box, whole, as the user reads it.
TEST(Messages, EachBoxInWhole) {
    const std::string x64(64, 'x');
    const std::string writeRefused =
        "\n書き込みが拒まれる場合は、PC の管理者に相談してください。お使いのアカウントが PC の管理者なら、"
        "dxfsxf.exe を右クリック →「管理者として実行」で起動し直しても登録できます。";
    const struct {
        const char* name;
        std::string shown;
        std::string whole;
    } cases[] = {
        {"not found", message::NotFound("verdal.exe"), "verdal.exeが見つかりませんでした。"},
        {"the drive gone", message::SearchUnfinished("m:"),
         "検索を最後まで終えられませんでした。ドライブ m: を読めなくなりました。\n\n"
         "ドライブがつながっていることを確かめてから、もう一度検索してください。"},
        {"the drive denied", message::DriveDenied("m:"),
         "ドライブ m: の中を読む権限が、いまの Windows のユーザーにありません。検索できませんでした。\n\n"
         "ほかのドライブを選ぶか、このドライブを読めるように PC の管理者に相談してください。"},
        {"no drive", message::NoDrive(),
         "検索するドライブが選ばれていません。何も検索していません。\n\n"
         "「検索対象ドライブ」でドライブを選んでから、もう一度検索してください。"},
        {"the program gone", message::ProgramGone("m:\\CAD\\verdal.exe"),
         "見つかったプログラムが、検索したときの場所にもうありません。移動または削除されたようです。\n"
         "m:\\CAD\\verdal.exe\n\n関連付けは登録していません。もう一度検索してから、「実行」を押してください。"},
        {"the version unreadable now", message::VersionUnreadable("m:\\CAD\\verdal.exe", "実行"),
         "見つかったプログラムの版を、いま読み取れませんでした。ほかのプログラムがこのファイルを開いたままにしているか、"
         "ファイルのあるドライブが応答していないようです。\nm:\\CAD\\verdal.exe\n\n"
         "そのプログラムを閉じるか、しばらく待ってから、もう一度「実行」を押してください。"},
        {"another version", message::VersionNoLongerAllows("SFC", "3.0.0.0"),
         "見つかったプログラムが、検索したあとで別の版に置き換えられました。いまの版は 3.0.0.0 です。\n"
         "この版には SFC ファイルの関連付けを登録できません。\n\n関連付けは登録していません。"},
        {"no version any more", message::VersionNoLongerAllows("SFC", ""),
         "見つかったプログラムが、検索したあとで別の版に置き換えられました。いまのファイルには版の情報がありません。\n"
         "この版には SFC ファイルの関連付けを登録できません。\n\n関連付けは登録していません。"},
        {"a path too long, in lines of 64",
         message::PathTooLong("m:\\図面\\" + std::string(241, 'x') + "\\verdal.exe", 258, 257),
         "見つかったプログラムの場所が長すぎるため、関連付けを登録できません。\n"
         "場所の長さは 258 文字です。登録できるのは 257 文字までです。\nm:\\図面\\\n" +
             x64 + "\n" + x64 + "\n" + x64 + "\n" + std::string(49, 'x') +
             "\\verdal.exe\n\nCAD プログラムを、もっと短い名前のフォルダー（たとえば C:\\CAD）にインストールし直してから"
             "（インストールには PC の管理者の権限が要ることがあります）、もう一度検索してください。"},
        {"a percent sign", message::PercentInPath("m:\\50%off\\verdal.exe"),
         "見つかったプログラムの場所に「%」が含まれているため、関連付けを登録できません。\n"
         "Windows は関連付けのコマンドの「%」を別の文字に置き換えるため、正しいプログラムが開かれません。\n"
         "m:\\50%off\\verdal.exe\n\nCAD プログラムを、「%」を含まない名前のフォルダー（たとえば C:\\CAD）に"
         "インストールし直してから（インストールには PC の管理者の権限が要ることがあります）、もう一度検索してください。"},
        {"a write refused, put back",
         message::WriteFailed("DXF", "HKEY_CLASSES_ROOT\\.dxf", "エラー 1021", true, false),
         "DXF ファイルの関連付けを登録できませんでした。\n書き込めなかった場所: HKEY_CLASSES_ROOT\\.dxf\n"
         "理由: エラー 1021\n\n書き込んだ値は元に戻しました。これまでの関連付けがそのまま使われます。" +
             writeRefused},
        {"a write refused, not all put back",
         message::WriteFailed("SFC", "HKEY_CLASSES_ROOT\\.sfc", "エラー 1021", false, false),
         "SFC ファイルの関連付けを登録できませんでした。\n書き込めなかった場所: HKEY_CLASSES_ROOT\\.sfc\n"
         "理由: エラー 1021\n\n書き込んだ値の一部を元に戻せませんでした。いま SFC ファイルを開くプログラムは、"
         "この画面の欄に表示されます。" +
             writeRefused},
        {"an earlier value unreadable",
         message::WriteFailed("DXF", "HKEY_CLASSES_ROOT\\.dxf", "アクセスが拒否されました。", true, true),
         "DXF ファイルの関連付けを登録できませんでした。\n前の値を読めなかった場所: HKEY_CLASSES_ROOT\\.dxf\n"
         "理由: アクセスが拒否されました。\n\n前の値を元に戻せなくなるため、そこには書き込んでいません。\n"
         "書き込んだ値は元に戻しました。これまでの関連付けがそのまま使われます。" +
             writeRefused},
        {"a folder in the probe's way", message::ProbeFolderInTheWay("C:\\TEMP\\DXFDUMTEST.DXF"),
         "どのプログラムで開くかを Windows に尋ねるためのファイルを作れませんでした。同じ名前のフォルダーがあります。\n"
         "C:\\TEMP\\DXFDUMTEST.DXF\nこのフォルダーが要らなければ、名前を変えるか削除してから、dxfsxf を起動し直してください。"},
        {"no Windows directory", std::string(message::kNoWindowsDirectory),
         "Windows のフォルダーの場所を読めませんでした。"},
        {"no temporary folder", std::string(message::kNoTempFolder), "一時フォルダーの場所を読めませんでした。"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.whole) << c.name;
}

// The box after a registration, whole, for each Windows, reason, opener and
// policy it words; and the steps' own box.
const std::string kHead =
    "DXF ファイルの関連付けを登録しました。ただし、DXF ファイルはいまも次のプログラムで開きます。\n  ";
const std::string kChoiceWhy =
    "\n理由: 以前に Windows の設定か「プログラムから開く」で、上のアプリが .dxf を開くアプリとして選ばれています。"
    "この選択は、dxfsxf が登録した関連付けより優先されます。\n\n";
const std::string kSettingsAsk = "見つかったプログラムに切り替えるには、Windows の設定で次のとおり選んでください。\n  ";
const std::string kSettingsQuestion = "\n\nいま Windows の設定（既定のアプリ）を開きますか?";
// Windows 10's way where Settings does not list the found program.
const std::string kTenNotListed =
    "（一覧にないときは、.dxf の図面を右クリック →「プログラムから開く」の中の、別のアプリを選ぶ項目 → "
    "一覧の下の、PC の中からアプリを探す項目で、見つかったプログラム m:\\CAD\\verdal.exe を選び、"
    "いつもこのアプリで .dxf ファイルを開くチェックを入れて「OK」）";
// The steps: in the box after a registration, which names the current app
// above, it is "the current app"; where they come alone, it is named.
std::string Steps10(const std::string& current) {
    return "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ →「ファイルの種類ごとに既定のアプリを選ぶ」→ "
           "一覧の .dxf → " +
           current + "→ verdal.exe" + kTenNotListed;
}
std::string Steps11(const std::string& current) {
    return "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ → いちばん上の、ファイルの種類を入力する欄に "
           ".dxf と入力 → " +
           current +
           "→ verdal.exe → 既定にするボタン（一覧にないときは、一覧の下の、PC の中からアプリを選ぶ項目で、"
           "見つかったプログラム m:\\CAD\\verdal.exe を選びます）";
}
const std::string kSteps10 = Steps10("いまのアプリ ");
const std::string kSteps11 = Steps11("いまのアプリ ");
const std::string kStepsBefore10 =
    "コントロール パネル → 既定のプログラム →「ファイルの種類またはプロトコルのプログラムへの関連付け」→ .dxf "
    "→「プログラムの変更」→ verdal.exe";
const std::string kChoiceBox10 = kHead + "other.exe（C:\\Other\\other.exe）" + kChoiceWhy + kSettingsAsk + kSteps10 +
                                 kSettingsQuestion;
const std::string kChoiceBox11 = kHead + "other.exe（C:\\Other\\other.exe）" + kChoiceWhy + kSettingsAsk + kSteps11 +
                                 kSettingsQuestion;
const std::string kChoiceBoxBefore10 =
    kHead + "other.exe（C:\\Other\\other.exe）" + kChoiceWhy +
    "見つかったプログラムに切り替えるには、「プログラムから開く」で verdal.exe を選んでください。\n"
    "いま「プログラムから開く」を表示しますか?";
// The box where the office's policy sets .dxf at every sign-in.
const std::string kSetAtSignInBox10 =
    kHead + "other.exe（C:\\Other\\other.exe）" + kChoiceWhy +
    "この PC では、PC の管理者が、サインインのたびに .dxf を開くアプリを設定しています。次の手順で選んでも、"
    "次のサインインまでです。ずっと切り替えるには、PC の管理者に相談してください。\n\n" +
    kSettingsAsk + kSteps10 + kSettingsQuestion;
const std::string kByHand10 =
    "Windows の設定を開けませんでした。次の手順で、.dxf を開くプログラムを選んでください。\n\n" +
    Steps10("いまのアプリ（other.exe）");
const std::string kByHand11 =
    "Windows の設定を開けませんでした。次の手順で、.dxf を開くプログラムを選んでください。\n\n" +
    Steps11("いまのアプリ（other.exe）");
const std::string kByHandBefore10 =
    "「プログラムから開く」を表示できませんでした。次の手順で、.dxf を開くプログラムを選んでください。\n\n" +
    kStepsBefore10;

// The shell reads a command for DXFfile other than the one written: viewer.exe's.
const std::string kViewerBox =
    kHead +
    "viewer.exe（C:\\Viewer\\viewer.exe）\n理由: Windows は、dxfsxf が書き込んだものとは別の開き方で DXF "
    "ファイルを開きます（ユーザーごとの設定など）。Windows が使う開き方:\n  \"C:\\Viewer\\viewer.exe\" \"%1\"\n\n" +
    kSettingsAsk +
    "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ →「ファイルの種類ごとに既定のアプリを選ぶ」→ 一覧の .dxf → "
    "いまのアプリ → verdal.exe" +
    kTenNotListed + kSettingsQuestion;

TEST(Messages, TheBoxAfterARegistrationInWhole) {
    const std::string longProgram = "C:\\" + std::string(30000, 'x') + ".exe";
    const std::string longReadBack = "\"C:\\Viewer\\viewer.exe\" \"%1\" " + std::string(30000, 'x');
    const std::string x64(64, 'x'), longName = x64 + "\n" + std::string(15, 'x') + "…";
    const Verdict other = Chosen("other.exe", "C:\\Other\\other.exe");
    const Verdict otherBefore10 = Chosen("other.exe", "C:\\Other\\other.exe", Offer::OpenWithDialog);
    const struct {
        const char* name;
        std::string shown;
        std::string whole;
    } cases[] = {
        {"another choice, Windows 10", NotInForceBox({.verdict = other}), kChoiceBox10},
        {"another choice, Windows 11", NotInForceBox({.verdict = other, .windows = WindowsGeneration::Eleven}),
         kChoiceBox11},
        {"another choice, before Windows 10",
         NotInForceBox({.verdict = otherBefore10, .windows = WindowsGeneration::BeforeTen}), kChoiceBoxBefore10},
        {"the office sets .dxf at sign-in", NotInForceBox({.verdict = other, .policy = PolicyOn::SetsIt}),
         kSetAtSignInBox10},
        {"the office may set .dxf", NotInForceBox({.verdict = other, .policy = PolicyOn::MaySetIt}),
         kHead + "other.exe（C:\\Other\\other.exe）" + kChoiceWhy +
             "この PC には、PC の管理者が既定のアプリを決める設定があります。その設定が .dxf "
             "を開くアプリも決めているときは、次の手順で選んだアプリは次にサインインするまで使われます。"
             "ずっと切り替えるには、PC の管理者に相談してください。\n\n" +
             kSettingsAsk + kSteps10 + kSettingsQuestion},
        {"the shell reads another command",
         NotInForceBox({.verdict = InForceInstead(Reason::CommandReadBackDiffers, NowOpens::Program, "viewer.exe",
                                                  "C:\\Viewer\\viewer.exe"),
                        .readBack = "\"C:\\Viewer\\viewer.exe\" \"%1\""}),
         kViewerBox},
        {"a long command read back, cut to 260 in lines of 64",
         NotInForceBox({.verdict = InForceInstead(Reason::CommandReadBackDiffers, NowOpens::Program, "viewer.exe",
                                                  "C:\\Viewer\\viewer.exe"),
                        .readBack = longReadBack}),
         kHead +
             "viewer.exe（C:\\Viewer\\viewer.exe）\n理由: Windows は、dxfsxf が書き込んだものとは別の開き方で DXF "
             "ファイルを開きます（ユーザーごとの設定など）。Windows が使う開き方:\n  " +
             longReadBack.substr(0, 28) + x64 + "\n" + x64 + "\n" + x64 + "\n" + std::string(39, 'x') + "…\n\n" +
             kSettingsAsk + kSteps10 + kSettingsQuestion},
        {"the names as Settings lists them",
         NotInForceBox({.verdict = Chosen("Other CAD", "C:\\Other\\other.exe"), .foundName = "verdal CAD 3.5"}),
         kHead + "Other CAD（C:\\Other\\other.exe）" + kChoiceWhy + kSettingsAsk +
             "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ →「ファイルの種類ごとに既定のアプリを選ぶ」→ 一覧の .dxf → "
             "いまのアプリ → verdal CAD 3.5" +
             kTenNotListed + kSettingsQuestion},
        {"a chosen app named by its file name alone", NotInForceBox({.verdict = Chosen("viewer.exe", "")}),
         kHead + "viewer.exe" + kChoiceWhy + kSettingsAsk + kSteps10 + kSettingsQuestion},
        {"a chosen app that cannot be named",
         NotInForceBox({.verdict = Chosen("", "", Offer::Settings, NowOpens::UnnamedApp)}),
         kHead + "ほかのアプリ（名前を読み取れません）" + kChoiceWhy + kSettingsAsk +
             "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ →「ファイルの種類ごとに"
             "既定のアプリを選ぶ」→ 一覧の .dxf → verdal.exe" +
             kTenNotListed + kSettingsQuestion},
        {"a name and path cut", NotInForceBox({.verdict = Chosen(longProgram.substr(3), longProgram)}),
         kHead + longName + "（…" + std::string(59, 'x') + ".exe）" + kChoiceWhy + kSettingsAsk + kSteps10 +
             kSettingsQuestion},
        {"nothing opens DXF now",
         NotInForceBox({.verdict = InForceInstead(Reason::OtherSettingOutranks, NowOpens::Nothing)}),
         "DXF ファイルの関連付けを登録しました。ただし、いまは DXF ファイルを開くプログラムがありません。\n"
         "理由: Windows がほかの設定を優先しています。\n\n" +
             kSettingsAsk +
             "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ →「ファイルの種類ごとに"
             "既定のアプリを選ぶ」→ 一覧の .dxf → verdal.exe" +
             kTenNotListed + kSettingsQuestion},
        {"Windows' answer failed",
         NotInForceBox({.verdict = InForceInstead(Reason::OtherSettingOutranks, NowOpens::Unknown)}),
         kHead +
             "（Windows から、開くプログラムを読み取れませんでした）\n"
             "理由: Windows がほかの設定を優先しています。\n\n" +
             kSettingsAsk +
             "スタート →「設定」（または Windows キー + I）→ アプリ → 既定のアプリ →「ファイルの種類ごとに"
             "既定のアプリを選ぶ」→ 一覧の .dxf → verdal.exe" +
             kTenNotListed + kSettingsQuestion},
        {"by hand, Windows 10", ByHandBox({.verdict = other}), kByHand10},
        {"by hand, Windows 11", ByHandBox({.verdict = other, .windows = WindowsGeneration::Eleven}), kByHand11},
        {"by hand, before Windows 10", ByHandBox({.verdict = otherBefore10, .windows = WindowsGeneration::BeforeTen}),
         kByHandBefore10},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.whole) << c.name;
}

}  // namespace
}  // namespace dxfsxf::test
