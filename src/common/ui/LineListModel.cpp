/*
 * Presents a DelimitedLineList as a flat table whose cells are split from each line on demand and
 * cached per row. The cache is emptied whole once it holds kMaxCachedRows rows.
 */
#include "ui/LineListModel.h"

#include <string_view>

#include "base/Cp1252.h"

namespace lumetra::ui {
namespace {

constexpr std::size_t kMaxCachedRows = 512;

}  // namespace

int LineListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.count(); }

int LineListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.count()) return {};
    const QStringList& row = cells(index.row());
    return index.column() < row.size() ? row[index.column()] : QString();
}

void LineListModel::reload() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// The returned reference stays valid only until a later call empties the cache, so data copies the
// cell out at once.
const QStringList& LineListModel::cells(int row) const {
    if (auto found = rows_.find(row); found != rows_.end()) return found->second;
    if (rows_.size() >= kMaxCachedRows) rows_.clear();
    // The same fields as lineField: text between separators, empty beyond the last one.
    std::string_view rest = list_.line(row);
    QStringList fields;
    // Each field is cut to kMaxCellChars bytes before conversion, and missing fields come out
    // empty. For example, the line "a;b" with three columns gives "a", "b" and "".
    for (int column = 0; column < columns_; ++column) {
        const std::size_t end = rest.find(';');
        const std::string_view field = rest.substr(0, end);
        fields.append(fromCp1252(field.substr(0, static_cast<std::size_t>(kMaxCellChars))));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    ++rowsConverted_;
    return rows_.emplace(row, std::move(fields)).first->second;
}

}  // namespace lumetra::ui
