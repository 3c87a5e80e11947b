#pragma once
// The preset manager (window "FileWnd"): loads a preset slot of the processor, stores the
// current settings into a slot under a name, deletes slots, saves or loads the settings as a
// single-preset file on the PC, and saves or loads the processor's whole preset memory as a
// whole-device file. Nine pages in tabFile; a 50 ms timer follows the processor's answers. It
// holds no presets itself: everything goes through the model, the link state and the link;
// the opener reads the result flags after it closed.

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <array>

#include "core/preset/device_transfer.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace korvel {
struct DspParams;
struct LinkState;
}  // namespace korvel

namespace korvel::ui {

class FrameLink;

inline constexpr int kFileWndTimerMs = 50;

class CFileWnd : public QDialog {
    Q_OBJECT
  public:
    enum Page {
        kPageRoot = 0,         // verFileRoot
        kPageImportDsp = 1,    // verImportDsp
        kPageSaveDsp = 2,      // verSaveDsp
        kPageDeleteDsp = 3,    // verDeletDsp
        kPageProgress = 4,     // verPro
        kPageSavedPc = 5,      // verSavePc
        kPagePcError = 6,      // verImportPc
        kPageStoreDsp = 7,     // verSaveDspPro
        kPageDeleteDspPro = 8  // verDeletDspPro
    };

    CFileWnd(DspParams& params, LinkState& state, FrameLink& link, QWidget* owner);
    ~CFileWnd() override;

    // Centres on the owner and runs modally.
    void Run();

    // Results, read by the opener after the window closed.
    bool loadFromDeviceConfirmed() const { return loadFromDevice_; }
    int slotToLoad() const;
    bool loadedFromPc() const { return loadedFromPc_; }
    bool acknowledgedSavePc() const { return ackSavePc_; }
    bool acknowledgedPcError() const { return ackPcError_; }

    // The 50 ms timer (driven directly by tests as well).
    void OnTimer();
    QTimer& timer() { return timer_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Pages (file_wnd_pages.cpp).
    void BuildPages();
    QWidget* BuildRootPage();
    QWidget* BuildImportDspPage();
    QWidget* BuildSaveDspPage();
    QWidget* BuildDeletePage();
    QWidget* BuildProgressPage();
    QWidget* BuildResultPage(const char* name, const char* textId, const char* ok,
                             const char* back);
    QWidget* BuildStepPage(const char* name, const char* label, const char* ok, const char* back,
                           QLabel** labelOut);
    void ConnectControls();

    // Clicks and timer (file_wnd.cpp).
    void ShowPage(int page, const char* titleId);
    void FillFromModel();
    void ShowSlotName(int slot, bool intoEntry);
    void OnStoreIntoSlot();
    void OnDeleteAsked();
    void OnDeleteSlots();
    void OnDeleteAll();

    // Files and transfers (file_wnd_files.cpp).
    // The save dialog, then the current settings written: true when saved.
    bool SaveSinglePresetFile();
    // The save dialog of a whole-device file: its path, empty when cancelled.
    QString ChooseDeviceFileToSave();
    void OnSavePc();
    void OnImportPc();
    void OnSaveModeAll();
    void OnLoadModeAll();
    void StartProgress(const char* titleId);
    void ShowProgress(int blocks);
    void OnTransferCompleted();
    void OnTransferStopped(const char* causeId, DeviceTransferKind kind);
    void ShowError(const QString& text);

    DspParams& p_;
    LinkState& s_;
    FrameLink& link_;

    QLabel* labTitle_ = nullptr;
    QPushButton* closebtn_ = nullptr;
    QStackedWidget* tabFile_ = nullptr;
    std::array<QWidget*, 4> optionalRows_{};  // horDelectDsp, horDelectDspI, horModeAll(I)
    QComboBox* comImportDsp_ = nullptr;
    QLabel* labNameStr_ = nullptr;
    QComboBox* comSaveDsp_ = nullptr;
    QLineEdit* edtNameStr_ = nullptr;
    std::array<QAbstractButton*, 6> optDel_{};
    QProgressBar* proPro_ = nullptr;
    QLabel* labSaveDspPro_ = nullptr;
    QLabel* labDeletDspPro_ = nullptr;

    bool loadFromDevice_ = false;
    bool loadedFromPc_ = false;
    bool ackSavePc_ = false;
    bool ackPcError_ = false;

    DeviceTransfer transfer_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// Opens the preset manager over the main window and, once it closed, does what its result
// asks: a slot to load becomes the current preset and is read from the processor (the main
// window shows its loading page); a loaded single-preset file is shown on every control.
class SecondaryWindowOwner;
void OpenPresetManager(SecondaryWindowOwner& frame, DspParams& params, LinkState& state,
                       FrameLink& link);
// The main window's preset button (btnFileSet) opens the preset manager.
void ConnectPresetManager(SecondaryWindowOwner& frame, DspParams& params, LinkState& state,
                          FrameLink& link);

}  // namespace korvel::ui
