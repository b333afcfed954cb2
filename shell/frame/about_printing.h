// The About box and the "Printing..." box of the frame: the product picture
// with its OK button, and the modeless box whose Cancel stops a print job.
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

// "Printing...": clears print_cancelled when it opens; Cancel sets it.
class CPrintingDlg : public QDialog {
 public:
  CPrintingDlg();
  void reject() override;
};

// show_about_box: the About box, modal over `owner`.
void show_about_box(QWidget* owner);
