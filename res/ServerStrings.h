// The web outline server's own texts: the messages its replies carry to the
// window (shown to the user as they stand) and the lines of its command line.
#pragma once

#include <QStringView>

namespace qm::res {

// Reply messages, one per error number of the service (see server/ServiceErrors.h).
inline constexpr QStringView kServerOk = u"OK";
inline constexpr QStringView kServerBadRequest = u"リクエストの形式が正しくありません";
inline constexpr QStringView kServerWrongAccount = u"メールアドレスかパスワードが違います";
inline constexpr QStringView kServerBadDate =
    u"日時が正しくありません。端末の時計を確かめてください";
inline constexpr QStringView kServerReplayedKey =
    u"同じリクエストが二度届きました。少し待ってからもう一度お試しください";
inline constexpr QStringView kServerNoSuchFile = u"ファイルが見つかりません";
inline constexpr QStringView kServerBadTicket =
    u"チケットが無効か期限切れです。もう一度操作してください";
inline constexpr QStringView kServerFileTooLarge =
    u"サイズ制限：1MB以上のファイルはアップロードできません";
inline constexpr QStringView kServerBadTitle = u"タイトルが長すぎるか、使えない文字を含んでいます";
inline constexpr QStringView kServerInternalError =
    u"サーバーで保存に失敗しました。しばらくしてからもう一度お試しください";
inline constexpr QStringView kServerNoFilePart = u"ファイルが送られていません";

// The command line.
inline constexpr QStringView kServerUsage =
    u"usage: quillmap-server serve [--listen ADDR:PORT] [--tls-cert FILE --tls-key FILE]"
    u" [--db PATH]\n"
    u"       (--db takes a SQLite file, or postgresql://USER[:PASSWORD]@HOST:PORT/DBNAME"
    u"[?host=/socket/folder])\n"
    u"       quillmap-server add-user MAIL [--db PATH]   (password: one line on standard input)\n"
    u"       quillmap-server remove-user MAIL [--db PATH]\n"
    u"       quillmap-server list-users [--db PATH]\n"
    u"       quillmap-server backup OUT [--db PATH]   (a consistent copy, also while serving)\n";
inline constexpr QStringView kServerCannotOpenDb = u"データベースを開けません：";
inline constexpr QStringView kServerDbTooNew =
    u"データベースがこのプログラムより新しい版で作られています（版 %1、このプログラムは版 %2 "
    u"まで）：";
inline constexpr QStringView kServerBadMail = u"メールアドレスが正しくありません：";
inline constexpr QStringView kServerEmptyPassword = u"標準入力からパスワードを1行読めませんでした";
inline constexpr QStringView kServerUserExists = u"このアカウントはすでにあります：";
inline constexpr QStringView kServerNoSuchUser = u"このアカウントはありません：";
inline constexpr QStringView kServerUserAdded = u"アカウントを追加しました：";
inline constexpr QStringView kServerUserRemoved = u"アカウントとそのファイルを削除しました：";
inline constexpr QStringView kServerStorageFailed = u"データベースの操作に失敗しました：";
inline constexpr QStringView kServerCannotListen = u"待ち受けを始められません：";
inline constexpr QStringView kServerBadTls = u"証明書か秘密鍵を読めません：";
inline constexpr QStringView kServerNoDatabase = u"データベースがありません：";
inline constexpr QStringView kServerBackupExists =
    u"書き出し先がすでにあります。上書きはしません：";
inline constexpr QStringView kServerBackupFailed = u"バックアップを書き出せません：";
// A PostgreSQL database is written out by PostgreSQL's own pg_dump.
inline constexpr QStringView kServerBackupNeedsPgDump =
    u"PostgreSQL のデータベースの書き出しには pg_dump が要ります（postgresql-client）";
inline constexpr QStringView kServerBackupWritten = u"バックアップを書き出しました：";
inline constexpr QStringView kServerListening = u"listening on ";
inline constexpr QStringView kServerStopped = u"stopped";

// The health check's plain-text answers, read by service managers and proxies.
inline constexpr QStringView kServerHealthy = u"ok\n";
inline constexpr QStringView kServerUnhealthy = u"database unavailable\n";

}  // namespace qm::res
