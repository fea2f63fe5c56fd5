#pragma once
// The main menu's controls under the names the rest of the program uses for them.
class QAction;
class QActionGroup;
class QMenu;

struct MainMenuItems
{
    QMenu *File1 = nullptr, *Browser1 = nullptr, *Edit2 = nullptr, *Extras1 = nullptr;
    QMenu *N9 = nullptr, *Feedback1 = nullptr, *CharacterSet1 = nullptr, *Zoom1 = nullptr;
    QAction *DirectorySubmitterroject1 = nullptr, *OpenProject1 = nullptr;
    QAction *ProjectSettings1 = nullptr, *CloseProject1 = nullptr, *ExportDirList1 = nullptr;
    QAction *DatabaseManager1 = nullptr, *Exit1 = nullptr;
    QAction *VerifyListings1 = nullptr;
    QAction *NewTabBlank = nullptr, *Open1 = nullptr, *CloseCurrentTab1 = nullptr;
    QAction *Print1 = nullptr, *PrintPreview1 = nullptr, *PageSetup1 = nullptr;
    QAction *DesignMode1 = nullptr;
    QActionGroup *CharacterSetGroup = nullptr;
    QAction *Largest1 = nullptr, *Large1 = nullptr, *Medium1 = nullptr, *Small1 = nullptr;
    QAction *Smallest1 = nullptr;
    QAction *Cut1 = nullptr, *Copy1 = nullptr, *Paste1 = nullptr, *SelectAll1 = nullptr;
    QAction *Search1 = nullptr;
    QAction *settings = nullptr, *InternetOptions1 = nullptr;
    QAction *Help1 = nullptr, *ContactMe1 = nullptr, *Visittheforum1 = nullptr;
    QAction *CheckforUpdates1 = nullptr, *About1 = nullptr, *HomePage1 = nullptr;
};
