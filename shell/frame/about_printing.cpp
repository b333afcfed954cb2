// The About box, its picture, and the "Printing..." box.
#include "shell/frame/about_printing.h"

#include <QFont>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/window/plot_printing.h"

namespace {
constexpr int PICTURE_WIDTH = 390;
constexpr int PICTURE_HEIGHT = 250;
}  // namespace

QImage about_picture() {
  QImage image(PICTURE_WIDTH, PICTURE_HEIGHT, QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xF4, 0xF0));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A small drafted part: an outline, a hole and its centre lines.
  p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
  p.drawRect(30, 40, 150, 110);
  p.drawEllipse(QPoint(105, 95), 30, 30);
  p.setPen(QPen(QColor(0xA0, 0x20, 0x20), 1, Qt::DashDotLine));
  p.drawLine(60, 95, 150, 95);
  p.drawLine(105, 55, 105, 135);
  p.setPen(Qt::black);
  QFont title("DejaVu Sans", 22, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(200, 40, 180, 40), Qt::AlignLeft | Qt::AlignVCenter, "CAD Vek");
  QFont small("DejaVu Sans", 9);
  p.setFont(small);
  p.drawText(QRect(200, 85, 180, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             "Computer-aided design and drafting");
  return image;
}

CAboutDlg::CAboutDlg(QWidget* owner) : VekDialog(owner), picture_(about_picture()) {
  setWindowTitle("About CAD Vek");
  setFixedSize(picture_.size());
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("1");
  ok_->setDefault(true);
  ok_->setGeometry(300, 215, 80, 25);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

CPrintingDlg::CPrintingDlg() {
  setWindowTitle("Printing...");
  print_cancelled = 0;
  auto* layout = new QVBoxLayout(this);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(cancel);
}

void CPrintingDlg::reject() {
  print_cancelled = 1;
  QDialog::reject();
}

void show_about_box(QWidget* owner) {
  CAboutDlg dialog(owner);
  dialog.exec();
}
