#pragma once
// What a reader made of one large table, kept with the parsed document
// (TableCellStore) so that a further translation of the same document takes
// the finished cells instead of reading half a million again. The document
// fixes the table's cells; the key holds everything else the reader placed
// them by (as the reader spells it), and a memo is used only for an equal
// key. All of a memo's code is here, in the core library, never in a
// plug-in: the document, and so the memo, may outlive the plug-in that
// made it.

#include <string>
#include <vector>

class TableMemo {
public:
    TableMemo(std::vector<std::string> key, std::vector<std::vector<double>> cells);
    ~TableMemo();
    TableMemo(const TableMemo&) = delete;
    TableMemo& operator=(const TableMemo&) = delete;

    bool MadeFor(const std::vector<std::string>& key) const { return key == key_; }
    const std::vector<std::vector<double>>& Cells() const { return cells_; }

private:
    std::vector<std::string> key_;
    std::vector<std::vector<double>> cells_;
};
