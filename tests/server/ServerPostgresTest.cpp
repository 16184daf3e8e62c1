// The service on PostgreSQL: the storage rules on a throwaway cluster, the
// real server saving and refusing through it, two servers sharing one
// database, and a server killed in the middle of an upload (on SQLite too).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <barrier>
#include <thread>

#include "OutlineClient.h"
#include "server/BrowserStore.h"
#include "server/DatabaseLocation.h"
#include "server/Migrations.h"
#include "server/ServerCommandLine.h"
#include "server/ServiceLimits.h"
#include "server/ServiceRules.h"
#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"

namespace qm::server::test {
namespace {

constexpr char kMail[] = "a@example.com";
constexpr char kPassword[] = "secret";
constexpr char kOtherMail[] = "b@example.com";
constexpr char kOtherPassword[] = "other";

// Bytes a text column would mangle: every value, NUL and invalid UTF-8
// included, in a pattern that differs between seeds at almost every offset.
QByteArray Content(qsizetype size, int seed) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * (2 * seed + 1) + seed) & 0xFF);
  return bytes;
}

class PostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApp();
    ASSERT_TRUE(m_cluster.Start()) << m_cluster.Error().toStdString();
  }

  // Runs one statement through a connection of its own; its first value.
  QVariant Query(const QString& statement) {
    QVariant result;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("raw"));
      db.setHostName(m_cluster.SocketDir());
      db.setPort(m_cluster.Port());
      db.setUserName(QStringLiteral("postgres"));
      db.setDatabaseName(QStringLiteral("quillmap"));
      EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
      QSqlQuery query(db);
      EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
      if (query.next()) result = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return result;
  }

  qm::test::PostgresCluster m_cluster;
};

using PostgresStorageTest = PostgresTest;

TEST_F(PostgresStorageTest, SchemaIsBuiltOnceBySeveralOpenersAndANewerOneIsRefused) {
  // Servers started together on an empty database: one builds the schema,
  // the others wait for it and find it done.
  std::atomic<int> opened{0};
  QStringList errors;
  std::mutex errorsMutex;
  std::vector<std::thread> openers;
  for (int i = 0; i < 4; ++i) {
    openers.emplace_back([&] {
      QString error;
      if (Storage::Open(m_cluster.Url(), &error)) {
        ++opened;
      } else {
        std::lock_guard<std::mutex> lock(errorsMutex);
        errors.append(error);
      }
    });
  }
  for (std::thread& opener : openers) opener.join();
  EXPECT_EQ(opened, 4) << errors.join(u'\n').toStdString();
  EXPECT_EQ(Query("SELECT COUNT(*) FROM schema_version").toInt(), 1);
  EXPECT_EQ(Query("SELECT MAX(version) FROM schema_version").toInt(), LatestSchemaVersion());
  EXPECT_EQ(Query("SELECT data_type FROM information_schema.columns"
                  " WHERE table_name = 'files' AND column_name = 'content'")
                .toString(),
            u"bytea");

  const int newer = LatestSchemaVersion() + 1;
  Query(QStringLiteral("UPDATE schema_version SET version = %1").arg(newer));
  // The password (ignored by a trusting cluster) never shows in a message.
  QString withPassword = m_cluster.Url();
  withPassword.replace(QStringLiteral("postgres@"), QStringLiteral("postgres:hunter2@"));
  QString error;
  EXPECT_FALSE(Storage::Open(withPassword, &error));
  EXPECT_TRUE(error.contains(QString::number(newer))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("postgresql://postgres@:"))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("hunter2"))) << error.toStdString();
  EXPECT_EQ(Query("SELECT version FROM schema_version").toInt(), newer);
}

TEST_F(PostgresStorageTest, KeepsTheStorageRulesAndComesBackAfterARestart) {
  QString error;
  const auto storage = Storage::Open(m_cluster.Url(), &error);
  ASSERT_TRUE(storage) << error.toStdString();
  ASSERT_EQ(storage->AddAccount(kMail, "d", 1), StoreResult::kOk);
  EXPECT_EQ(storage->AddAccount(kMail, "other", 1), StoreResult::kExists);
  EXPECT_EQ(storage->RememberKey(kMail, "k", 100, 1), StoreResult::kOk);
  EXPECT_EQ(storage->RememberKey(kMail, "k", 100, 1), StoreResult::kExists);
  const Ticket stale{RandomToken(), kMail, "read", "f", "t", "date", 100};
  ASSERT_EQ(storage->IssueTicket(stale), StoreResult::kOk);
  // Once expired, the key and the ticket are swept by the next key.
  EXPECT_EQ(storage->RememberKey(kMail, "k2", 500, 101), StoreResult::kOk);
  EXPECT_EQ(storage->RememberKey(kMail, "k", 500, 101), StoreResult::kOk);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM tickets").toInt(), 0);

  // Binary content survives whole, and a ticket is spent once.
  const QByteArray content = Content(70000, 1);
  const Ticket upload{RandomToken(), kMail, "upload", RandomToken(), "t", "date", 100};
  ASSERT_EQ(storage->IssueTicket(upload), StoreResult::kOk);
  ASSERT_EQ(storage->CreateWithTicket(upload, 50, content), StoreResult::kOk)
      << storage->LastError().toStdString();
  EXPECT_EQ(storage->CreateWithTicket(upload, 50, content), StoreResult::kNoTicket);
  const Ticket read{RandomToken(), kMail, "read", upload.fileId, "t", "date", 100};
  ASSERT_EQ(storage->IssueTicket(read), StoreResult::kOk);
  QByteArray back;
  QString title;
  ASSERT_EQ(storage->ReadWithTicket(read, 50, back, title), StoreResult::kOk);
  EXPECT_EQ(back, content);
  EXPECT_EQ(storage->ReadWithTicket(read, 50, back, title), StoreResult::kNoTicket);
  QList<AccountEntry> accounts;
  ASSERT_EQ(storage->ListAccounts(accounts), StoreResult::kOk);
  ASSERT_EQ(accounts.size(), 1);
  EXPECT_EQ(accounts[0].bytes, content.size());

  // PostgreSQL's client cuts text at a NUL; a mail holding one must not
  // reach the account whose mail is its first part.
  QString digest;
  EXPECT_EQ(storage->PasswordDigestOf(
                QString::fromLatin1(kMail) + QChar(u'\0') + QStringLiteral("x"), digest),
            StoreResult::kNotFound);
  FileEntry file;
  EXPECT_EQ(storage->FindFile(QString::fromLatin1(kMail) + QChar(u'\0'), upload.fileId, file),
            StoreResult::kNotFound);

  // The database server restarts under the open connection: after at most
  // the request that found the connection gone, it serves again.
  ASSERT_TRUE(m_cluster.Restart()) << m_cluster.Error().toStdString();
  if (storage->Check() != StoreResult::kOk) {
    EXPECT_EQ(storage->Check(), StoreResult::kOk) << storage->LastError().toStdString();
  }
  EXPECT_EQ(storage->PasswordDigestOf(kMail, digest), StoreResult::kOk);
  EXPECT_EQ(storage->RemoveAccount(kMail), StoreResult::kOk);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM files").toInt(), 0);
}

TEST_F(PostgresStorageTest, KeepsTheBrowserPagesSessionsAndAttempts) {
  QString error;
  const auto storage = Storage::Open(m_cluster.Url(), &error);
  ASSERT_TRUE(storage) << error.toStdString();
  ASSERT_EQ(storage->AddAccount(kMail, "d", 1), StoreResult::kOk);
  BrowserStore store(*storage);
  AttemptCounts counts;
  ASSERT_EQ(store.RecordAttempt(RandomToken(), kMail, "192.0.2.1", 10, 0, counts), StoreResult::kOk)
      << store.LastError().toStdString();
  ASSERT_EQ(store.RecordAttempt(RandomToken(), kMail, "192.0.2.2", 11, 0, counts),
            StoreResult::kOk);
  EXPECT_EQ(counts.byMail, 2);
  EXPECT_EQ(counts.byAddress, 1);

  const QString token(64, u'a');
  ASSERT_EQ(store.CreateSession(token, kMail, 10, 100), StoreResult::kOk)
      << store.LastError().toStdString();
  EXPECT_EQ(store.CreateSession(QString(64, u'b'), kOtherMail, 10, 100), StoreResult::kNotFound);
  QString mail;
  qint64 created = 0;
  qint64 expires = 0;
  ASSERT_EQ(store.FindSession(token, 50, mail, created, expires), StoreResult::kOk);
  EXPECT_EQ(mail, QString::fromLatin1(kMail));
  EXPECT_EQ(expires, 100);
  EXPECT_EQ(store.FindSession(token, 101, mail, created, expires), StoreResult::kNotFound);
}

using ServerPostgresTest = PostgresTest;

TEST_F(ServerPostgresTest, SavesListsUpdatesDownloadsAndRefusesThroughTheRealServer) {
  const QString db = m_cluster.Url();
  ASSERT_TRUE(qm::test::ServerProcess::AddUser(QM_SERVER_EXE, db, kMail, kPassword));
  ASSERT_TRUE(qm::test::ServerProcess::AddUser(QM_SERVER_EXE, db, kOtherMail, kOtherPassword));
  qm::test::ServerProcess server;
  QString error;
  ASSERT_TRUE(server.Start(QM_SERVER_EXE, db, &error)) << error.toStdString();
  OutlineClient owner(server.Port(), kMail, kPassword);
  OutlineClient other(server.Port(), kOtherMail, kOtherPassword);

  const QByteArray first = Content(5000, 1);
  const QString fileId = owner.Save(QStringLiteral("メモ"), first);
  ASSERT_FALSE(fileId.isEmpty());
  EXPECT_EQ(owner.List(), QStringList{fileId});
  EXPECT_EQ(owner.Download(fileId), first);
  const QByteArray second = Content(kMaxFileBytes, 2);
  EXPECT_EQ(owner.Store(kUpdatePath, owner.UpdateTicket(fileId, QStringLiteral("メモ2")), second),
            u"0\nOK");
  EXPECT_EQ(owner.Download(fileId), second);

  // A wrong password; another account's file, by its id and by its ticket.
  EXPECT_EQ(Element(owner.AskAt(owner.NextDate(), "list", {}, "guess"), "error"), u"2");
  EXPECT_EQ(Element(other.Ask("read", {{"fileid", fileId}}), "error"), u"5");
  EXPECT_EQ(Element(other.Ask("save", {{"fileid", fileId}, {"title", "x"}}), "error"), u"5");
  EXPECT_TRUE(other.List().isEmpty());
  const IssuedTicket owners = owner.UpdateTicket(fileId, QStringLiteral("x"));
  const QByteArray theft = other.StoreBody(owners, "stolen");
  httplib::Client raw("127.0.0.1", server.Port());
  const auto refused = raw.Post(kUpdatePath, theft.toStdString(), MultipartType().toStdString());
  ASSERT_TRUE(refused);
  EXPECT_EQ(Decoded(QByteArray::fromStdString(refused->body)).left(2), u"6\n");
  EXPECT_EQ(owner.Download(fileId), second);

  EXPECT_EQ(server.Stop(), 0);
  const auto listed = qm::test::ServerProcess::RunVerb(
      QM_SERVER_EXE, {QStringLiteral("list-users"), QStringLiteral("--db"), db});
  EXPECT_EQ(listed.out,
            QStringLiteral("%1\t1\t%2\n%3\t0\t0\n").arg(kMail).arg(second.size()).arg(kOtherMail));
  // A PostgreSQL database is written out as PostgreSQL's own dump, which
  // pg_restore reads; an existing file is never replaced.
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("store.dump"));
  const QStringList backup{QStringLiteral("backup"), out, QStringLiteral("--db"), db};
  const auto written = qm::test::ServerProcess::RunVerb(QM_SERVER_EXE, backup);
  ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
  QFile dump(out);
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  EXPECT_TRUE(dump.read(5) == "PGDMP");
  dump.close();
  QProcess restore;
  restore.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), out});
  ASSERT_TRUE(restore.waitForFinished(30000));
  EXPECT_EQ(restore.exitCode(), 0);
  EXPECT_TRUE(restore.readAllStandardOutput().contains("TABLE DATA public files"));
  const auto again = qm::test::ServerProcess::RunVerb(QM_SERVER_EXE, backup);
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("store.dump")});
}

TEST_F(ServerPostgresTest, TwoServersOnOneDatabaseShareFilesTicketsKeysAndWholeUpdates) {
  const QString db = m_cluster.Url();
  ASSERT_TRUE(qm::test::ServerProcess::AddUser(QM_SERVER_EXE, db, kMail, kPassword));
  qm::test::ServerProcess one;
  qm::test::ServerProcess two;
  QString error;
  ASSERT_TRUE(one.Start(QM_SERVER_EXE, db, &error)) << error.toStdString();
  ASSERT_TRUE(two.Start(QM_SERVER_EXE, db, &error)) << error.toStdString();
  // One account, two windows: odd and even seconds keep their keys apart.
  OutlineClient atOne(one.Port(), kMail, kPassword, 0, 2);
  OutlineClient atTwo(two.Port(), kMail, kPassword, 1, 2);

  const QByteArray saved = Content(1234, 3);
  const QString fileId = atOne.Save(QStringLiteral("共有"), saved);
  ASSERT_FALSE(fileId.isEmpty());
  EXPECT_EQ(atTwo.List(), QStringList{fileId});
  EXPECT_EQ(atTwo.Download(fileId), saved);

  // A key used at one server is a replay at the other; a ticket issued by
  // one is spent at the other, once.
  const QString date = atOne.NextDate();
  EXPECT_EQ(Element(atOne.AskAt(date, "list"), "error"), QString());
  EXPECT_EQ(Element(atTwo.AskAt(date, "list"), "error"), u"4");
  const IssuedTicket crossing = atOne.UpdateTicket(fileId, QStringLiteral("共有"));
  EXPECT_EQ(atTwo.Store(kUpdatePath, crossing, saved), u"0\nOK");
  EXPECT_EQ(atOne.Store(kUpdatePath, crossing, saved).left(2), u"6\n");

  // Both servers update the file at once, round after round, with contents
  // of different sizes: each time one whole content is left, never a mixture.
  const QByteArray small = Content(300000, 4);
  const QByteArray large = Content(900000, 5);
  for (int round = 0; round < 6; ++round) {
    const IssuedTicket forOne = atOne.UpdateTicket(fileId, QStringLiteral("one"));
    const IssuedTicket forTwo = atTwo.UpdateTicket(fileId, QStringLiteral("two"));
    ASSERT_FALSE(forOne.key.isEmpty());
    ASSERT_FALSE(forTwo.key.isEmpty());
    std::barrier together(2);
    QString answerOne;
    QString answerTwo;
    std::thread sendOne([&] {
      together.arrive_and_wait();
      answerOne = atOne.Store(kUpdatePath, forOne, round % 2 == 0 ? small : large);
    });
    std::thread sendTwo([&] {
      together.arrive_and_wait();
      answerTwo = atTwo.Store(kUpdatePath, forTwo, round % 2 == 0 ? large : small);
    });
    sendOne.join();
    sendTwo.join();
    EXPECT_EQ(answerOne, u"0\nOK") << "round " << round;
    EXPECT_EQ(answerTwo, u"0\nOK") << "round " << round;
    for (OutlineClient* client : {&atOne, &atTwo}) {
      const std::optional<QByteArray> left = client->Download(fileId);
      ASSERT_TRUE(left) << "round " << round;
      EXPECT_TRUE(*left == small || *left == large)
          << "round " << round << ": " << left->size() << " bytes, neither content";
    }
  }
  EXPECT_EQ(one.Stop(), 0);
  EXPECT_EQ(two.Stop(), 0);
}

// Sends the head and half the body of an update of content to port, then
// returns the open socket (or -1) for the caller to close after the kill.
int StartSlowUpdate(int port, const QByteArray& body) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(quint16(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  const QByteArray head = QByteArray("POST ") + kUpdatePath +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + MultipartType() +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
  const QByteArray sent = head + body.left(body.size() / 2);
  qsizetype written = 0;
  while (written < sent.size()) {
    const ssize_t n =
        ::send(fd, sent.constData() + written, size_t(sent.size() - written), MSG_NOSIGNAL);
    if (n <= 0) {
      ::close(fd);
      return -1;
    }
    written += n;
  }
  return fd;
}

// A server killed while an update is arriving leaves the old file whole and
// the ticket unspent; the same update, sent again, then goes through.
void KillDuringAnUpdateKeepsTheOldFile(const QString& db) {
  ASSERT_TRUE(qm::test::ServerProcess::AddUser(QM_SERVER_EXE, db, kMail, kPassword));
  QByteArray body;
  IssuedTicket ticket;
  const QByteArray old = Content(2000, 6);
  const QByteArray replacement = Content(kMaxFileBytes, 7);
  {
    qm::test::ServerProcess server;
    QString error;
    ASSERT_TRUE(server.Start(QM_SERVER_EXE, db, &error)) << error.toStdString();
    OutlineClient client(server.Port(), kMail, kPassword, 0, 2);
    ticket.fileId = client.Save(QStringLiteral("old"), old);
    ASSERT_FALSE(ticket.fileId.isEmpty());
    ticket = client.UpdateTicket(ticket.fileId, QStringLiteral("new"));
    body = client.StoreBody(ticket, replacement);
    const int fd = StartSlowUpdate(server.Port(), body);
    ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.Kill();
    ::close(fd);
  }
  qm::test::ServerProcess again;
  QString error;
  ASSERT_TRUE(again.Start(QM_SERVER_EXE, db, &error)) << error.toStdString();
  OutlineClient client(again.Port(), kMail, kPassword, 1, 2);
  EXPECT_EQ(client.Download(ticket.fileId), old);
  EXPECT_EQ(client.Store(kUpdatePath, ticket, replacement), u"0\nOK");
  EXPECT_EQ(client.Download(ticket.fileId), replacement);
  EXPECT_EQ(again.Stop(), 0);
}

TEST_F(ServerPostgresTest, KillDuringAnUpdateKeepsTheOldFile) {
  KillDuringAnUpdateKeepsTheOldFile(m_cluster.Url());
}

TEST(ServerCrashTest, KillDuringAnUpdateKeepsTheOldFileOnSqlite) {
  EnsureCoreApp();
  QTemporaryDir dir;
  KillDuringAnUpdateKeepsTheOldFile(dir.filePath(QStringLiteral("crash.sqlite")));
}

TEST(ServerDatabaseUrlTest, ReadsPostgresUrlsAndLeavesPathsToSqlite) {
  DatabaseLocation location;
  QString error;
  ASSERT_TRUE(ParseDatabaseLocation(
      QStringLiteral("postgresql://quill:p%40ss:w@db.example:6543/outlines"), location, &error))
      << error.toStdString();
  EXPECT_EQ(location.dialect, SqlDialect::kPostgres);
  EXPECT_EQ(location.user, u"quill");
  EXPECT_EQ(location.password, u"p@ss:w");
  EXPECT_EQ(location.host, u"db.example");
  EXPECT_EQ(location.port, 6543);
  EXPECT_EQ(location.database, u"outlines");
  EXPECT_EQ(location.Shown(), u"postgresql://quill@db.example:6543/outlines");

  ASSERT_TRUE(ParseDatabaseLocation(
      QStringLiteral("postgres://quill@/outlines?host=/run/postgresql"), location, &error))
      << error.toStdString();
  EXPECT_EQ(location.host, u"/run/postgresql");
  EXPECT_EQ(location.port, 5432);
  EXPECT_EQ(location.Shown(), u"postgresql://quill@:5432/outlines?host=/run/postgresql");

  for (const QString& path :
       {QStringLiteral("store.sqlite"), QStringLiteral("/var/lib/postgres.sqlite"),
        QStringLiteral("postgresql:/not-a-url")}) {
    ASSERT_TRUE(ParseDatabaseLocation(path, location, &error));
    EXPECT_EQ(location.dialect, SqlDialect::kSqlite) << path.toStdString();
    EXPECT_EQ(location.path, path);
  }
  for (const QString& bad :
       {QStringLiteral("postgresql://host:5432/"), QStringLiteral("postgresql://host/a/b"),
        QStringLiteral("postgresql://host/db?sslmode=require"),
        QStringLiteral("postgresql://host/db?host=relative"),
        QStringLiteral("postgresql://host:99999/db"),
        QStringLiteral("postgresql://host/db?port=x")}) {
    error.clear();
    EXPECT_FALSE(ParseDatabaseLocation(bad, location, &error)) << bad.toStdString();
    EXPECT_FALSE(error.isEmpty()) << bad.toStdString();
  }
}

TEST(ServerDatabaseUrlTest, AMalformedUrlIsReportedAndCreatesNothing) {
  EnsureCoreApp();
  QTemporaryDir dir;
  // A relative "path" would land in the current folder.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  qm::test::FakeClock clock;
  QString err;
  const ServerIo io{[] { return std::optional<QByteArray>("pw"); }, [](const QString&) {},
                    [&err](const QString& text) { err += text; }};
  EXPECT_EQ(RunServerCommand({QStringLiteral("add-user"), QStringLiteral("a@example.com"),
                              QStringLiteral("--db"),
                              QStringLiteral("postgresql://u:hunter2@host/db?sslmode=require")},
                             QString(), clock, io),
            1);
  EXPECT_TRUE(err.contains(QStringLiteral("sslmode"))) << err.toStdString();
  EXPECT_FALSE(err.contains(QStringLiteral("hunter2"))) << err.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  QDir::setCurrent(previous);
}

}  // namespace
}  // namespace qm::server::test
