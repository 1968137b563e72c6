#pragma once

#include <QStringList>

class QWidget;

namespace testing_support {

// The text `view` draws when it paints, as it reaches the paint engine (not a picture of it):
// one entry per line, top to bottom, the pieces drawn on one baseline joined left to right.
QStringList DrawnLines(QWidget* view);

}  // namespace testing_support
