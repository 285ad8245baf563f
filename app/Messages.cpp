#include "app/Messages.h"

namespace dxfsxf::message {

namespace {
std::string Text(std::string_view text) { return std::string(text); }
}  // namespace

std::string NotFound(std::string_view executable) { return Text(executable) + "が見つかりませんでした。"; }

std::string SearchUnfinished(std::string_view drive) {
    return "検索を最後まで終えられませんでした。ドライブ " + Text(drive) +
           " を読めなくなりました。\n\nドライブがつながっていることを確かめてから、もう一度検索してください。";
}

std::string DriveDenied(std::string_view drive) {
    return "ドライブ " + Text(drive) +
           " の中を読む権限が、いまの Windows のユーザーにありません。検索できませんでした。\n\n"
           "ほかのドライブを選ぶか、このドライブを読めるように PC の管理者に相談してください。";
}

std::string PathTooLong(std::string_view path, std::size_t length, std::size_t limit) {
    return "見つかったプログラムの場所が長すぎるため、関連付けを登録できません。\n"
           "場所の長さは " + std::to_string(length) + " 文字です。登録できるのは " + std::to_string(limit) +
           " 文字までです。\n" + Text(path) +
           "\n\nプログラムをもっと短い場所のフォルダーに移してから、もう一度検索してください。";
}

std::string PercentInPath(std::string_view path) {
    return "見つかったプログラムの場所に「%」が含まれているため、関連付けを登録できません。\n"
           "Windows は関連付けのコマンドの「%」を別の文字に置き換えるため、正しいプログラムが開かれません。\n" +
           Text(path) + "\n\n「%」を含まない名前のフォルダーにプログラムを移してから、もう一度検索してください。";
}

std::string ProgramGone(std::string_view path) {
    return "見つかったプログラムが、検索したときの場所にもうありません。移動または削除されたようです。\n" + Text(path) +
           "\n\n関連付けは登録していません。もう一度検索してから、実行してください。";
}

std::string WriteFailed(std::string_view kindName, std::string_view where, std::string_view reason, bool restored) {
    return Text(kindName) + " ファイルの関連付けを登録できませんでした。\n"
           "書き込めなかった場所: " + Text(where) + "\n理由: " + Text(reason) + "\n\n" +
           (restored ? "書き込んだ値は元に戻しました。これまでの関連付けがそのまま使われます。"
                     : "書き込んだ値の一部を元に戻せませんでした。いま " + Text(kindName) +
                           " ファイルを開くプログラムは、この画面の欄に表示されます。") +
           "\n書き込みが拒まれる場合は、このツールを「管理者として実行」するか、パソコンの管理者に相談してください。";
}

std::string ChoiceOutranks(std::string_view extension, std::string_view chosen) {
    return "Windows の設定で、" + Text(extension) + " を開くアプリとして " + Text(chosen) +
           " が選ばれています。この選択は、このツールが登録した関連付けより優先されます。";
}

std::string CommandReadBackDiffers(std::string_view progId, std::string_view readBack) {
    return "このツールが書き込んだコマンドとは別の「" + Text(progId) +
           "」のコマンドを、Windows が使っています（ユーザーごとの設定など）。\n  " + Text(readBack);
}

std::string OtherSettingOutranks() { return "Windows がほかの設定を優先しています。"; }

std::string Steps(WindowsGeneration windows, std::string_view extension, std::string_view currentName,
                  std::string_view foundName) {
    const std::string current = currentName.empty() ? " → " : " → いまのアプリ（" + Text(currentName) + "）→ ";
    switch (windows) {
        case WindowsGeneration::Eleven:
            return "設定 → アプリ → 既定のアプリ →「ファイルの種類またはリンクの種類の既定値を設定する」に " +
                   Text(extension) + " と入力" + current + Text(foundName);
        case WindowsGeneration::Ten:
            return "設定 → アプリ → 既定のアプリ →「ファイルの種類ごとに既定のアプリを選ぶ」→ 一覧の " +
                   Text(extension) + current + Text(foundName);
        case WindowsGeneration::BeforeTen:
            break;
    }
    return "コントロール パネル → 既定のプログラム →「ファイルの種類またはプロトコルのプログラムへの関連付け」→ " +
           Text(extension) + " →「プログラムの変更」→ " + Text(foundName);
}

std::string NotInForce(WindowsGeneration windows, std::string_view kindName, std::string_view now,
                       std::string_view why, std::string_view steps, std::string_view foundName) {
    const std::string head = Text(kindName) + " ファイルの関連付けを登録しました。ただし、" + Text(kindName) +
                             " ファイルはいまも次のプログラムで開きます。\n  " + Text(now) + "\n理由: " + Text(why) +
                             "\n\n";
    if (windows == WindowsGeneration::BeforeTen)
        return head + "見つかったプログラムに切り替えるには、「プログラムから開く」で " + Text(foundName) +
               " を選んでください。\nいま「プログラムから開く」を表示しますか?";
    return head + "見つかったプログラムに切り替えるには、Windows の設定で次のとおり選んでください。\n  " +
           Text(steps) + "\n\nいま Windows の設定（既定のアプリ）を開きますか?";
}

std::string StepsByHand(WindowsGeneration windows, std::string_view extension, std::string_view steps) {
    const std::string what = windows == WindowsGeneration::BeforeTen ? "「プログラムから開く」を表示できませんでした。"
                                                                      : "Windows の設定を開けませんでした。";
    return what + "次の手順で、" + Text(extension) + " を開くプログラムを選んでください。\n\n" + Text(steps);
}

}  // namespace dxfsxf::message
