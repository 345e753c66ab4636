#pragma once
// A throwaway PostgreSQL cluster on loopback, started by
// scripts/with-postgres.sh the first time a test of this process asks for
// one and removed when the process ends. Each caller gets a fresh database.

#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

// The URL of a new, empty database, or nothing (with `why`) when no cluster
// can run here.
std::optional<std::string> fresh_postgres_database(std::string& why);

// The process ids of that cluster: its postmaster and every backend and
// helper it started (empty when no cluster runs).
std::vector<int> postgres_cluster_processes();

}  // namespace velmora::testing
