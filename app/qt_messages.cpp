// Qt's own messages on the standard error, less the note on a missing runtime folder.
#include "app/qt_messages.h"

#include <cstdio>

#include <QString>
#include <QtGlobal>

namespace gw::app {

namespace {

// The handler that printed Qt's messages before ours.
QtMessageHandler earlier_handler = nullptr;

void without_runtime_folder_note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  if (earlier_handler)
    earlier_handler(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

void leave_out_runtime_folder_note() {
  QtMessageHandler earlier = qInstallMessageHandler(without_runtime_folder_note);
  if (earlier != without_runtime_folder_note) earlier_handler = earlier;
}

}  // namespace gw::app
