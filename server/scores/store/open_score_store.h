#pragma once
// The store the settings ask for: PostgreSQL for a "postgresql://" or
// "postgres://" URL, else SQLite in the data folder.

#include <filesystem>
#include <memory>
#include <string>

#include "server/scores/core/score_store.h"

namespace velmora::scores {

inline constexpr const char* kSqliteFileName = "scores.sqlite";

std::unique_ptr<ScoreStore> open_score_store(const std::string& database_url,
                                             const std::filesystem::path& data_folder,
                                             std::string& error, const StoreTimeouts& timeouts = {});

}  // namespace velmora::scores
