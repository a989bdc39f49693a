#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick {

// Every row of a settings file as "key kind value", in key order: two files hold the same
// settings when these are equal.
inline std::vector<std::string> SettingsRows(const std::filesystem::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT key || ' ' || kind || ' ' || quote(value) FROM settings "
                           "ORDER BY key",
                           -1, &select, nullptr);
        while (select != nullptr && sqlite3_step(select) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return rows;
}

}  // namespace tarnwick
