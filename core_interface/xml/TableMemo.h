#pragma once
// What a reader made of one large table, kept with the parsed document
// (TableCellStore) so that a further translation of the same document takes
// the finished result instead of reading half a million cells again. Each
// reader derives its own kind and, before using one, checks that it was made
// from the same inputs (the model's parameters, its kind): the table and the
// document are fixed by where the memo is kept.

class TableMemo {
public:
    TableMemo() = default;
    virtual ~TableMemo() = default;
    TableMemo(const TableMemo&) = delete;
    TableMemo& operator=(const TableMemo&) = delete;
};
