// --check-content: loads every file of the content folder the way the game
// would and reports every mistake it finds, one line each.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Every error found under `contentDir` (empty when the content is sound).
std::vector<std::string> CheckContent(const std::filesystem::path& contentDir);
