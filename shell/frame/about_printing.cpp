// The splash, the About box, their pictures, and the "Printing..." box.
#include "shell/frame/about_printing.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "engine/window/plot_printing.h"
#include "shell/device/device_fonts.h"

namespace {
constexpr int PICTURE_WIDTH = 390;
constexpr int PICTURE_HEIGHT = 250;
// 199 by 82 dialog units.
constexpr int SPLASH_WIDTH = 398;
constexpr int SPLASH_HEIGHT = 164;

// The product picture: a small drafted part (an outline, a hole and its
// centre lines) at `top`, the name and the line under it beside it.
QImage product_picture(int width, int height, int top) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xF4, 0xF0));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
  p.drawRect(30, top, 150, 110);
  p.drawEllipse(QPoint(105, top + 55), 30, 30);
  p.setPen(QPen(QColor(0xA0, 0x20, 0x20), 1, Qt::DashDotLine));
  p.drawLine(60, top + 55, 150, top + 55);
  p.drawLine(105, top + 15, 105, top + 95);
  p.setPen(Qt::black);
  QFont title(PROPORTIONAL_FACE, 22, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(200, top, 180, 40), Qt::AlignLeft | Qt::AlignVCenter, "CAD Vek");
  QFont small(PROPORTIONAL_FACE, 9);
  p.setFont(small);
  p.drawText(QRect(200, top + 45, 180, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             "Computer-aided design and drafting");
  return image;
}

std::unique_ptr<CSplashDlg> splash;

}  // namespace

QImage about_picture() { return product_picture(PICTURE_WIDTH, PICTURE_HEIGHT, 40); }

QImage splash_picture() { return product_picture(SPLASH_WIDTH, SPLASH_HEIGHT, 25); }

CSplashDlg::CSplashDlg() : QDialog(nullptr), picture_(splash_picture()) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(picture_.width() + 2, picture_.height() + 2);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
  }
}

void CSplashDlg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void open_splash() {
  if (splash || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  splash = std::make_unique<CSplashDlg>();
  splash->show();
}

void lower_splash() {
  if (splash) splash->lower();
}

void close_splash() { splash.reset(); }

CSplashDlg* shown_splash() { return splash.get(); }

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
