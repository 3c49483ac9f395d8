/*
 * Builds a throwaway PostgreSQL cluster for tests. The constructor finds the binaries, makes a
 * temporary folder, writes a password file, runs initdb into folder/data, picks a free port and
 * starts the server. Any failing step stores a reason in error_ and returns with running_ still
 * false. Every shell command goes through Run, which under root wraps server-side commands to run
 * as nobody. SharedPostgres hands out one function-static instance, built at its first call and
 * destroyed at process exit, which stops the server and deletes the folder.
 */
#include "tests/stats/PostgresServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <glob.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zantrel::testing {

namespace fs = std::filesystem;

namespace {

// Takes the last match in glob's sorted order; the result is an empty string when nothing matches.
std::string FindBin() {
  glob_t found{};
  std::string bin;
  if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
    bin = fs::path(found.gl_pathv[found.gl_pathc - 1]).parent_path().string();
  globfree(&found);
  return bin;
}

// Binding port 0 on loopback lets the kernel choose a free port, which getsockname reads back; the
// result is 0 when either call fails.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(s);
  return port;
}

// Wraps text in single quotes for sh and turns each embedded quote into '\'', so it's becomes
// 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

PostgresServer::PostgresServer(bool fsync) : fsync_(fsync) {
  bin_ = FindBin();
  if (bin_.empty()) {
    error_ =
        "no PostgreSQL server installed (/usr/lib/postgresql/*/bin/initdb; scripts/setup-deps)";
    return;
  }
  char pattern[] = "/tmp/zanstat-pg-XXXXXX";
  if (!mkdtemp(pattern)) {
    error_ = "no temporary folder";
    return;
  }
  folder_ = pattern;
  asNobody_ = geteuid() == 0;
  std::ofstream(folder_ + "/pw") << Password() << "\n";
  // nobody must own the folder so that initdb and the server can write data and read the password
  // file.
  if (asNobody_ && Run("chown -R nobody:nogroup " + Quote(folder_), false) != 0) {
    error_ = "cannot hand the folder to nobody";
    return;
  }
  // Creates the cluster with superuser User(), its password read from the file, and password-only
  // authentication.
  if (Run(Quote(bin_ + "/initdb") + " -D " + Quote(folder_ + "/data") + " -U " + User() +
              " --pwfile=" + Quote(folder_ + "/pw") +
              " --auth=scram-sha-256 --no-locale -E UTF8 >" + Quote(folder_ + "/initdb.log") +
              " 2>&1",
          true) != 0) {
    error_ = "initdb failed, see " + folder_ + "/initdb.log";
    return;
  }
  port_ = FreePort();
  Start();
}

PostgresServer::~PostgresServer() {
  Stop();
  if (!folder_.empty()) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
}

// Returns the std::system status, and callers treat only 0 as success; without root, asServerUser
// changes nothing.
int PostgresServer::Run(const std::string& command, bool asServerUser) {
  const std::string full =
      asServerUser && asNobody_
          ? "setpriv --reuid=nobody --regid=nogroup --clear-groups -- sh -c " + Quote(command)
          : command;
  return std::system(full.c_str());
}

bool PostgresServer::Start() {
  if (running_) return true;
  // -k puts the Unix socket in the temporary folder, and fsync off trades crash safety for speed.
  const std::string options = "-p " + std::to_string(port_) + " -k " + folder_ +
                              " -c listen_addresses=127.0.0.1" +
                              (fsync_ ? "" : " -c fsync=off -c synchronous_commit=off");
  // -w -t 60 waits up to a minute until the server accepts connections.
  if (Run(Quote(bin_ + "/pg_ctl") + " -D " + Quote(folder_ + "/data") + " -l " +
              Quote(folder_ + "/server.log") + " -w -t 60 -o " + Quote(options) +
              " start >/dev/null 2>&1",
          true) != 0) {
    error_ = "the server did not start, see " + folder_ + "/server.log";
    return false;
  }
  running_ = true;
  return true;
}

bool PostgresServer::Stop() {
  if (!running_) return true;
  // running_ stays true when pg_ctl stop fails, so a later Stop tries again.
  running_ = Run(Quote(bin_ + "/pg_ctl") + " -D " + Quote(folder_ + "/data") +
                     " -m fast -w stop >/dev/null 2>&1",
                 true) != 0;
  return !running_;
}

// createdb connects over TCP with the password passed in PGPASSWORD. The returned connection text
// names host, port, database and user but carries no password.
std::string PostgresServer::NewDatabase(const std::string& name) {
  const std::string command = "PGPASSWORD=" + Quote(Password()) + " " + Quote(bin_ + "/createdb") +
                              " -h 127.0.0.1 -p " + std::to_string(port_) + " -U " + User() + " " +
                              Quote(name) + " >/dev/null 2>&1";
  if (Run(command, false) != 0) return "";
  return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=" + name + " user=" + User();
}

PostgresServer& SharedPostgres() {
  static PostgresServer server;
  return server;
}

}  // namespace zantrel::testing
