#include "examwindow/frmExam.h"
#include "examwindow/SimControl.h"

#include "ui/VbTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

frmExam::frmExam(QWidget* parent) : Form(QStringLiteral("frmExam"), parent) {}
frmExam::~frmExam() = default;

void frmExam::DispQuestNOpts(int) {}
void frmExam::rev_bookmarkques() {}
void frmExam::rev_unansques() {}
void frmExam::rev_incorrectques() {}
void frmExam::frmExam_ClearQuesByType(const QString&) {}
void frmExam::cleardrdropcontrol() {}
void frmExam::clearDragtype1() {}
void frmExam::clearfilltype1() {}
void frmExam::clearfilltype2() {}
void frmExam::Cleartreelist() {}
void frmExam::cleardragtypects() {}
void frmExam::cleartestletctl() {}
void frmExam::clearsimletctl() {}
void frmExam::hidePichsicon() {}
void frmExam::cmdEndExam_Click() {}
void frmExam::frmExam_SetAttempted() {}
void frmExam::frmExam_SetBookmarked() {}
void frmExam::frmExam_ShowBookMarkState() {}
void frmExam::Form_Load() {}
void frmExam::Form_Activate() {}
void frmExam::Form_Resize() {}
void frmExam::Form_QueryUnload(int&, int) {}
bool frmExam::showAnsOn() const { return false; }
