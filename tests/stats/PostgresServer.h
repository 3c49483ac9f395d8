#pragma once
// A PostgreSQL server of its own for tests and benchmarks: made with initdb in a temporary
// folder, listening on a free local port with password authentication, removed at the end.
// A server refuses to run as root: run as root, it runs as the user "nobody".
#include <string>

namespace zantrel::testing {

class PostgresServer {
 public:
  // fsync off: for tests, where a power cut does not matter.
  explicit PostgresServer(bool fsync = false);
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool Running() const { return running_; }
  // Why it does not run.
  const std::string& Error() const { return error_; }
  int Port() const { return port_; }
  static std::string User() { return "zanstat"; }
  static std::string Password() { return "Pw-of!zanstat's"; }

  bool Stop();
  bool Start();
  // Makes a new empty database; its StatsServer text ("" when it cannot be made).
  std::string NewDatabase(const std::string& name);

 private:
  int Run(const std::string& command, bool asServerUser);

  std::string folder_, bin_, error_;
  int port_ = 0;
  bool running_ = false, asNobody_ = false, fsync_;
};

// The server shared by every test of one process, started at its first use.
PostgresServer& SharedPostgres();

}  // namespace zantrel::testing
