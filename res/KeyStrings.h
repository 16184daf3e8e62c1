// The texts of key customisation: the key names and the command names the
// key lists show, the key texts' modifier words, the messages of loading and
// saving a key definition file, and the texts of the customisation dialog.
//
// kKeyNames and kKeyCommandNames are in the order the dialog lists them; the
// key codes are the virtual-key codes key definition files store, and the
// command ids are named in res/CommandIds.h. Texts are used as they stand.
#pragma once

#include <QStringView>

#include "res/CommandIds.h"

namespace qm::res {

struct KeyName {
  QStringView name;
  int code;
};

// Function keys, "@" and the letters, the editing and cursor keys, the
// digits, then the keypad digits.
// clang-format off
inline constexpr KeyName kKeyNames[] = {
    {u"F1", 112}, {u"F2", 113}, {u"F3", 114}, {u"F4", 115}, {u"F5", 116}, {u"F6", 117},
    {u"F7", 118}, {u"F8", 119}, {u"F9", 120}, {u"F10", 121}, {u"F11", 122}, {u"F12", 123},
    {u"@", 64}, {u"A", 65}, {u"B", 66}, {u"C", 67}, {u"D", 68}, {u"E", 69}, {u"F", 70},
    {u"G", 71}, {u"H", 72}, {u"I", 73}, {u"J", 74}, {u"K", 75}, {u"L", 76}, {u"M", 77},
    {u"N", 78}, {u"O", 79}, {u"P", 80}, {u"Q", 81}, {u"R", 82}, {u"S", 83}, {u"T", 84},
    {u"U", 85}, {u"V", 86}, {u"W", 87}, {u"X", 88}, {u"Y", 89}, {u"Z", 90},
    {u"Insert", 45}, {u"Delete", 46}, {u"BackSpace", 8}, {u"Enter", 13}, {u"Space", 32},
    {u"PageUp", 33}, {u"PageDown", 34}, {u"End", 35}, {u"Home", 36},
    {u"*", 106}, {u"+", 107}, {u"-", 109}, {u"/", 111},
    {u"Up", 38}, {u"Down", 40}, {u"Left", 37}, {u"Right", 39}, {u"Escape", 27}, {u"Tab", 9},
    {u"0", 48}, {u"1", 49}, {u"2", 50}, {u"3", 51}, {u"4", 52},
    {u"5", 53}, {u"6", 54}, {u"7", 55}, {u"8", 56}, {u"9", 57},
    {u"NUMPAD0", 96}, {u"NUMPAD1", 97}, {u"NUMPAD2", 98}, {u"NUMPAD3", 99}, {u"NUMPAD4", 100},
    {u"NUMPAD5", 101}, {u"NUMPAD6", 102}, {u"NUMPAD7", 103}, {u"NUMPAD8", 104}, {u"NUMPAD9", 105},
};
// clang-format on

struct KeyCommandName {
  QStringView name;
  int command;
};

// The commands a key can be bound to, as the dialog's command list names
// them after kKeyNoCommand.
inline constexpr KeyCommandName kKeyCommandNames[] = {
    {u"[ﾌｧｲﾙ]新規作成", kCmdNew},
    {u"[ﾌｧｲﾙ]開く", kCmdOpen},
    {u"[ﾌｧｲﾙ]上書き保存", kCmdSave},
    {u"[ﾌｧｲﾙ]名前を付けて保存", kCmdSaveAs},
    {u"[ﾌｧｲﾙ]再読込", kCmdReload},
    {u"[ﾌｧｲﾙ]関連づけ", kCmdAssociateFileType},
    {u"[ﾌｧｲﾙ]テキスト出力", kCmdTextOutput},
    {u"[ﾌｧｲﾙ]テキストコピー", kCmdTextCopy},
    {u"[ﾌｧｲﾙ]テキスト出力形式", kCmdTextOutputFormat},
    {u"[ﾌｧｲﾙ]終了", kCmdExit},
    {u"[編集]アンドゥ", kCmdUndo},
    {u"[編集]切り取り", kCmdCut},
    {u"[編集]コピー", kCmdCopy},
    {u"[編集]貼り付け", kCmdPaste},
    {u"[編集]文字列の検索", kCmdFind},
    {u"[編集]次を検索", kCmdRepeatFind},
    {u"[編集]後を検索", kCmdFindPrevious},
    {u"[編集]すべての範囲を選択", kCmdSelectAll},
    {u"[編集]現在日時の挿入", kCmdInsertDateTime},
    {u"[編集]日付の挿入", kCmdInsertDate},
    {u"[ﾂﾘｰ]追加 - 下の階層", kCmdAddChild},
    {u"[ﾂﾘｰ]追加 - 同じ階層", kCmdAddSibling},
    {u"[ﾂﾘｰ]修正", kCmdEditNode},
    {u"[ﾂﾘｰ]削除", kCmdDeleteBranch},
    {u"[ﾂﾘｰ]一つ上へ移動", kCmdMoveUp},
    {u"[ﾂﾘｰ]一つ下へ移動", kCmdMoveDown},
    {u"[ﾂﾘｰ]階層を上げる", kCmdLevelUp},
    {u"[ﾂﾘｰ]階層を下げる", kCmdLevelDown},
    {u"[ﾂﾘｰ]この下を全て表示", kCmdShowWholeBranch},
    {u"[ﾂﾘｰ]この下を非表示", kCmdHideBranch},
    {u"[ﾂﾘｰ]ﾁｪｯｸの設定/解除", kCmdToggleCheck},
    {u"[ﾂﾘｰ]削除線の設定/解除", kCmdToggleStrike},
    {u"[ﾂﾘｰ]分割", kCmdSplit},
    {u"[ﾂﾘｰ]現在位置以下を分割", kCmdSplitBelowCaret},
    {u"[ﾂﾘｰ]結合", kCmdMerge},
    {u"[表示]編集エリア切替", kCmdSwitchPanes},
    {u"[表示]ツリーのみ表示", kCmdTreeOnly},
    {u"[表示]テキストのみ表示", kCmdTextOnly},
    {u"[表示]両方表示", kCmdBothPanes},
    {u"[表示]切り替え", kCmdShowOtherPaneOnly},
    {u"[表示]最新更新ツリー", kCmdLatestUpdated},
    {u"[表示]タイムスタンプ表示しない", kCmdTimeDisplayNone},
    {u"[表示]更新日の表示", kCmdTimeDisplayUpdated},
    {u"[表示]作成日の表示", kCmdTimeDisplayCreated},
    {u"[表示]リンクファイルを開く", kCmdOpenLinkFile},
    {u"[ﾏｰｸ]マークの設定・解除", kCmdToggleMark},
    {u"[ﾏｰｸ]この下のマークを全て解除", kCmdClearMarksInBranch},
    {u"[ﾏｰｸ]次のマークへ", kCmdNextMark},
    {u"[ﾏｰｸ]前のマークへ", kCmdPreviousMark},
    {u"[設定]設定", kCmdSettings},
    {u"[設定]フォント", kCmdFont},
    {u"[設定]日付挿入形式", kCmdDateFormat},
    {u"[設定]ｳｨﾝﾄﾞｳを上下に分割", kCmdSplitTopBottom},
    {u"[設定]ｳｨﾝﾄﾞｳを左右に分割", kCmdSplitLeftRight},
    {u"[設定]キーカスタマイズ", kCmdKeyCustomisation},
    {u"[ﾂﾘｰｴﾘｱ]ﾂﾘｰの修正", kCmdEditLabel},
};

// The first row of the command list: no command.
inline constexpr QStringView kKeyNoCommand = u"（なし）";

// Key texts: the modifiers in this order, then the key's name ("Alt+Shift+Ctrl+F2").
inline constexpr QStringView kKeyAltPrefix = u"Alt+";
inline constexpr QStringView kKeyShiftPrefix = u"Shift+";
inline constexpr QStringView kKeyCtrlPrefix = u"Ctrl+";

// The key definition file in the program's folder, used when no other is set.
inline constexpr QStringView kDefaultKeyFileName = u"quillmap.key";

// Messages. A reason may follow ("読み込めません（理由：…）", kFileReason).
inline constexpr QStringView kCannotSaveKeyFile = u"保存できません";
inline constexpr QStringView kCannotReadKeyFile = u"読み込めません";
inline constexpr QStringView kKeyFileReasonMalformed = u"キー定義ファイルの形式ではありません";

// The key customisation dialog.
inline constexpr QStringView kKeyDialogTitle = u"キーカスタマイズ";
inline constexpr QStringView kKeyDialogCtrl = u"Ctrl(&C)";
inline constexpr QStringView kKeyDialogShift = u"Shift(&H)";
inline constexpr QStringView kKeyDialogAlt = u"Alt(&A)";
inline constexpr QStringView kKeyDialogSave = u"保存(&S)";
inline constexpr QStringView kKeyDialogLoad = u"読込(&R)";
inline constexpr QStringView kKeyDialogOk = u"OK";
inline constexpr QStringView kKeyDialogCancel = u"ｷｬﾝｾﾙ";
// The save and open dialogs of "保存(&S)" and "読込(&R)".
inline constexpr QStringView kKeyFileDialogTitle = u"ｷｰ定義ﾌｧｲﾙ名の入力";
inline constexpr QStringView kKeyFileExtension = u"KEY";
inline constexpr QStringView kKeyFileInitialName = u"*.KEY";
inline constexpr QStringView kKeyFileFilter = u"KEYﾌｧｲﾙ(*.KEY) |*.KEY| 全てのﾌｧｲﾙ(*.*) |*.*||";

}  // namespace qm::res
