// The splash, the About box and the "Printing..." box of the frame: the
// start-up picture, the product picture with its OK button, and the modeless
// box whose Cancel stops a print job.
#pragma once

#include <QDialog>
#include <QImage>

#include "shell/app/dialog_window.h"

class QPushButton;

// "About CAD Vek": the picture over the whole client area, OK at client
// (300, 215)-(380, 240); the window takes the picture's size.
class CAboutDlg : public VekDialog {
 public:
  explicit CAboutDlg(QWidget* owner);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QPushButton* ok_ = nullptr;
};

// The product picture of the About box.
QImage about_picture();

// The splash: its picture two pixels wider and higher than itself, no
// caption, centred on the screen; it never takes the focus.
class CSplashDlg : public QDialog {
 public:
  CSplashDlg();
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// The start-up picture of the splash.
QImage splash_picture();

// The splash from the application's start to the engine's first start:
// open_splash shows it (once; only with a window system), lower_splash puts
// it behind the frame, close_splash destroys it. shown_splash is the one
// open, or null.
void open_splash();
void lower_splash();
void close_splash();
CSplashDlg* shown_splash();

// "Printing...": clears print_cancelled when it opens; Cancel sets it.
class CPrintingDlg : public QDialog {
 public:
  CPrintingDlg();
  void reject() override;
};

// show_about_box: the About box, modal over `owner`.
void show_about_box(QWidget* owner);
