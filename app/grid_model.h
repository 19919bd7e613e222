// A grid control's cells as a Qt table model: the view reads the texts the window holds.
#pragma once

#include <QAbstractTableModel>

#include "platform/ui/control.h"

namespace gw::app {

// The rows below the grid's fixed rows and the columns right of its fixed columns; the last
// fixed row gives the column headings and the last fixed column the row headings. The cells
// are not copied: the view asks for the ones it paints and they are read from the control
// then. The grid's shape (its counts of rows and columns, fixed and not) is taken inside the
// model's reset signals only, so that the counts the view reads change where the toolkit's
// model contract lets them: a window that fills its grid changes the control at once, and the
// view hears of it at the reset that follows (refresh); until then it keeps the shape it knew,
// a cell gone from the control reading as empty. The model watches the grid's end: once the
// control is gone (or detached) it shows nothing and never reads the control again, however
// long its view stays.
class GridModel : public QAbstractTableModel {
 public:
  GridModel(ui::Control& grid, QObject* parent);
  ~GridModel() override;
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The control's cells or shape changed: the model takes the new shape inside its reset, and
  // the view reads the cells afresh.
  void refresh();
  // The control goes away: the model shows nothing from now on.
  void detach();
  // Whether the model still shows a grid.
  bool attached() const { return grid_ != nullptr; }

 private:
  // Reads the grid's shape from the control (all zero without one); called between
  // beginResetModel and endResetModel alone, and at construction.
  void take_shape();
  // Resets the view to nothing; `grid_ended`: the control is being destroyed.
  void let_go(bool grid_ended);

  ui::Control* grid_;  // null once the grid has ended or been detached
  int end_watch_ = 0;
  // The shape as the view last heard of it.
  int fixed_rows_ = 0;
  int fixed_cols_ = 0;
  int rows_ = 0;  // below the fixed rows
  int cols_ = 0;  // right of the fixed columns
};

}  // namespace gw::app
