/*
 * Moves the key and cells in; nothing here changes them afterwards.
 */
#include "core_interface/xml/TableMemo.h"

#include <utility>

TableMemo::TableMemo(std::vector<std::string> key, std::vector<std::vector<double>> cells)
    : key_(std::move(key)), cells_(std::move(cells)) {}

TableMemo::~TableMemo() = default;
