#include "platform/window/internal/program_icon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qalt::platform {
namespace {

// The drawing's own units, as in the SVG file.
constexpr qreal kSide = 64;

// A small screen that shows a sheet, over its two soft keys, and the selection's frame with a tail
// that makes it a Q.
void PaintIcon(QPainter& painter) {
  const QColor green(0x1f, 0x6f, 0x54);
  const QColor pale(0xb9, 0xdf, 0xd0);
  const QColor grid(0x6d, 0xb3, 0x99);
  const QColor orange(0xe8, 0x73, 0x1a);

  painter.setPen(Qt::NoPen);
  painter.setBrush(green);
  painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(10, 10, 44, 36));
  painter.setBrush(pale);
  painter.drawPolygon(QPolygonF({{10, 10}, {54, 10}, {54, 16}, {18, 16}, {18, 46}, {10, 46}}));

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(grid, 1));
  for (const qreal x : {18, 30, 42}) painter.drawLine(QLineF(x, 10, x, 46));
  for (const qreal y : {16, 26, 36}) painter.drawLine(QLineF(10, y, 54, y));

  painter.setPen(QPen(pale, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QLineF(12, 53, 24, 53));
  painter.drawLine(QLineF(40, 53, 52, 53));

  painter.setPen(QPen(orange, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawRoundedRect(QRectF(25, 20, 19, 17), 4, 4);
  painter.drawLine(QLineF(38, 32, 49, 42));
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / kSide, side / kSide);
    PaintIcon(painter);
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

}  // namespace qalt::platform
