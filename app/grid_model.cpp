// A grid control's cells as a Qt table model.
#include "app/grid_model.h"

#include <algorithm>
#include <string_view>

namespace gw::app {

namespace {

// Builds the QString from the view's pointer and length, so the text needs no terminating NUL.
QString qs(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

}  // namespace

GridModel::GridModel(ui::Control& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {
  take_shape();
  // The end watch passes true so that let_go does not unwatch a control that is being destroyed.
  end_watch_ = grid.watch_end([this] { let_go(true); });
}

GridModel::~GridModel() {
  if (grid_) grid_->unwatch_end(end_watch_);
}

void GridModel::take_shape() {
  const int rows = grid_ ? grid_->rows() : 0;
  const int cols = grid_ ? grid_->cols() : 0;
  // Clamping keeps rows_ and cols_ at zero or more: five fixed rows on a three-row grid give
  // fixed_rows_ 3 and rows_ 0.
  fixed_rows_ = grid_ ? std::clamp(grid_->fixed_rows, 0, rows) : 0;
  fixed_cols_ = grid_ ? std::clamp(grid_->fixed_cols, 0, cols) : 0;
  rows_ = rows - fixed_rows_;
  cols_ = cols - fixed_cols_;
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid() || role != Qt::DisplayRole) return {};
  // Model row 0 reads control row fixed_rows_: the fixed rows and columns are skipped.
  return qs(grid_->cell(index.row() + fixed_rows_, index.column() + fixed_cols_));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!grid_ || role != Qt::DisplayRole || section < 0) return {};
  if (orientation == Qt::Horizontal) {
    if (section >= cols_) return {};
    // With no fixed row to name the columns, headings are numbered from 1, so section 0 shows 1.
    if (fixed_rows_ == 0) return section + 1;
    return qs(grid_->cell(fixed_rows_ - 1, section + fixed_cols_));
  }
  if (section >= rows_) return {};
  if (fixed_cols_ == 0) return section + 1;
  return qs(grid_->cell(section + fixed_rows_, fixed_cols_ - 1));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::refresh() {
  beginResetModel();
  take_shape();
  endResetModel();
}

void GridModel::detach() { let_go(false); }

void GridModel::let_go(bool grid_ended) {
  if (!grid_) return;
  if (!grid_ended) grid_->unwatch_end(end_watch_);
  beginResetModel();
  // grid_ is cleared before take_shape, so the shape the view hears at endResetModel is all zero.
  grid_ = nullptr;
  take_shape();
  endResetModel();
}

}  // namespace gw::app
