// The editor bitmaps a test of the Windows module expects, as the build lists them in
// VANTOREL_EDITOR_BITMAPS ("id=file;id=file;...").
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::pair<int, std::string>> EditorBitmapTable() {
  std::vector<std::pair<int, std::string>> rows;
  std::stringstream table(VANTOREL_EDITOR_BITMAPS);
  std::string row;
  while (std::getline(table, row, ';')) {
    const size_t equals = row.find('=');
    rows.emplace_back(std::stoi(row.substr(0, equals)), row.substr(equals + 1));
  }
  return rows;
}
