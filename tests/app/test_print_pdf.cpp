// The sample device printed to PDF files in each mode, with explicit paper,
// margins and resolution, read back with the poppler tools; the preview of
// the same job; and the print command from the view to the file.
#include "editview/print/printfilechoice.h"
#include "editview/print/printjob.h"
#include "editview/print/printoptionsdlg.h"
#include "editview/view/viewedit.h"
#include "platform/monobitmap.h"
#include "platform/stringtable.h"
#include "tests/devicelink/devicehostfixture.h"
#include "tests/editview/fakegallery.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>

namespace {

bool HasPopplerTools()
{
    return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
           !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(R"(Pages:\s+(\d+))").match(Run("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfText(const QString& path, int page)
{
    return Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", path, "-"});
}

// A printer writing a PDF file of A4 sheets with 10 mm margins.
void MakePdfPrinter(QPrinter& printer, const QString& path, int dpi)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setResolution(dpi);
}

class SamplePrintout : public devtest::DeviceHostTest
{
  protected:
    SamplePrintout()
    {
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(57344, "Zurazer Arivir");
        strings.Set(3136, "Level 1");
        strings.Set(3063, "Text:");
        strings.Set(3070, "Page %d");
        strings.Set(3130, "Link:");
        // A host text that looks like a format is printed as it stands.
        std::ifstream in(Host() / "editor.par", std::ios::binary);
        std::string par((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "PageField2=Front panel displays";
        par.replace(par.find(from), from.size(), "PageField2=Panels %s%d 100%");
        WriteHostFile("editor.par", par);

        EXPECT_TRUE(edit.ReadDeviceParameters());
        edit.ResetPages();
        loaded = edit.LoadDisplay(1).result == CDisplayLoader::Result::Loaded;
        view = std::make_unique<CViewEdit>(edit.m_doc, edit.m_env, edit.m_settings);
        view->AttachGallery(&gallery);
        // 31 symbols, every other one not of whole cells.
        for (int i = 0; i < 31; ++i) {
            CGalleryLink::Item item;
            item.index = i;
            item.picture = i % 2 == 0 ? &cells : &odd;
            item.text = "Symbol " + std::to_string(i);
            gallery.items.push_back(item);
        }
    }

    QString PdfPath(const std::string& name) const
    {
        return QString::fromStdString((Host() / name).string());
    }

    int PrintPdf(const QString& path, PrintChoices choices)
    {
        view->Printing().SetChoices(choices);
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, path, 600);
        return view->PrintTo(printer);
    }

    bool loaded = false;
    plat::MonoBitmap cells{16, 16};
    plat::MonoBitmap odd{12, 20};
    detest::FakeGallery gallery;
    std::unique_ptr<CViewEdit> view;
};

TEST_F(SamplePrintout, EachModeAsPdf)
{
    if (!HasPopplerTools())
        GTEST_SKIP()
            << "pdfinfo and pdftotext (poppler-utils) are not installed; tools/install-deps.sh installs them";
    ASSERT_TRUE(loaded);
    ASSERT_EQ(view->GetPageCount(), 3);

    // Display pages: one sheet a page, the host's texts on each.
    const QString pages = PdfPath("pages.pdf");
    EXPECT_EQ(PrintPdf(pages, {PRINT_MODE_PAGES, true, false}), 3);
    EXPECT_EQ(PdfPages(pages), 3);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const QString text = PdfText(pages, sheet);
        EXPECT_TRUE(text.contains("Sample feeder")) << text.toStdString();
        EXPECT_TRUE(text.contains("Panels %s%d 100%")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString("Sheet %1").arg(sheet))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("Zuf\u00fchrung Nord"))) << text.toStdString();
    }

    // The gallery: 30 cells on the first sheet, the last symbol on the second.
    const QString cellsPdf = PdfPath("gallery.pdf");
    EXPECT_EQ(PrintPdf(cellsPdf, {PRINT_MODE_GALLERY, false, false}), 2);
    EXPECT_EQ(PdfPages(cellsPdf), 2);
    const QString first = PdfText(cellsPdf, 1);
    EXPECT_TRUE(first.contains("Symbol 29") && !first.contains("Symbol 30")) << first.toStdString();
    // The size in cells, "2 x 2", comes out of the PDF without its narrow blanks.
    EXPECT_TRUE(QString(first).remove(' ').contains("2x2") && first.contains("???")) << first.toStdString();
    EXPECT_TRUE(PdfText(cellsPdf, 2).contains("Symbol 30"));

    // The object list: every object of kinds 2 to 11, the last one's page on
    // the last sheet.
    view->Printing().SetChoices({PRINT_MODE_OBJECTS, false, false});
    CPrintJob job(view->MakePrintSource());
    ASSERT_FALSE(job.GetListedObjects().empty());
    const CPrintJob::ListedObject last = job.GetListedObjects().back();
    const QString objects = PdfPath("objects.pdf");
    const int sheets = PrintPdf(objects, {PRINT_MODE_OBJECTS, false, false});
    ASSERT_GE(sheets, 1);
    EXPECT_EQ(PdfPages(objects), sheets);
    const QString lastText = PdfText(objects, sheets);
    EXPECT_TRUE(lastText.contains(QString("ID %1").arg(last.object->GetLink()))) << lastText.toStdString();
    EXPECT_TRUE(lastText.contains(QString("Page %1").arg(last.page))) << lastText.toStdString();
    EXPECT_TRUE(PdfText(objects, 1).contains("Page 1"));
}

TEST_F(SamplePrintout, PreviewShowsTheSameSheets)
{
    ASSERT_TRUE(loaded);
    struct Case
    {
        PrintChoices choices;
        int sheets;
    };
    const Case cases[] = {{{PRINT_MODE_PAGES, false, false}, 3}, {{PRINT_MODE_GALLERY, false, false}, 2}};
    for (const Case& c : cases) {
        view->Printing().SetChoices(c.choices);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, view.get(),
                         [this](QPrinter* target) { view->PrintTo(*target); });
        preview.updatePreview();
        EXPECT_EQ(preview.pageCount(), c.sheets) << "mode " << c.choices.mode;
    }
}

TEST_F(SamplePrintout, PrintCommandWritesTheChosenPrintout)
{
    if (!HasPopplerTools())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed; tools/install-deps.sh installs it";
    ASSERT_TRUE(loaded);
    const QString path = PdfPath("command.pdf");
    std::vector<std::string> opened;
    view->Printing().SetDialogRunner([&](QDialog& dialog) {
        if (auto* options = qobject_cast<CPrintOptionsDlg*>(&dialog)) {
            opened.push_back("options");
            options->show();
            options->findChild<QRadioButton*>("1102")->click();
            options->accept();
            return options->result();
        }
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        EXPECT_NE(print, nullptr);
        if (print == nullptr)
            return static_cast<int>(QDialog::Rejected);
        opened.push_back("print");
        EXPECT_FALSE(print->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_EQ(print->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        MakePdfPrinter(*print->printer(), path, 300);
        return static_cast<int>(QDialog::Accepted);
    });
    const plat::CommandMap::Entry* entry = view->GetCommandMap().Find(57607);
    ASSERT_NE(entry, nullptr);
    entry->handler(57607);
    EXPECT_EQ(opened, (std::vector<std::string>{"options", "print"}));
    EXPECT_EQ(view->Printing().Choices().mode, PRINT_MODE_PAGES);
    EXPECT_EQ(PdfPages(path), 3);
    EXPECT_NE(view->GetCommandMap().Find(57609), nullptr);
}

// What stands at a path, as far as a print could change it.
struct Standing
{
    bool there = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    off_t size = 0;
    std::string content; // a regular file's bytes, a link's target
    bool operator==(const Standing&) const = default;
};

Standing StandingAt(const std::filesystem::path& path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    Standing standing{true, st.st_mode, st.st_ino, st.st_rdev, st.st_size, {}};
    if (S_ISLNK(st.st_mode)) {
        standing.content = std::filesystem::read_symlink(path).string();
    } else if (S_ISREG(st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        standing.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return standing;
}

std::set<std::string> Entries(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Print to file with the short texts of a failed print.
class PrintToFileTest : public SamplePrintout
{
  protected:
    PrintToFileTest()
    {
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(3150, "No permission.");
        strings.Set(3151, "The disk is full.");
        strings.Set(3152, "Not a file.");
        strings.Set(3153, "A link.");
        strings.Set(3154, "System: %s.");
        strings.Set(3156, "<%s> not printed.");
        strings.Set(3210, "<%s> there. Replace?");
        std::filesystem::create_directory(folder);
    }

    // File > Print with the real print dialog: its Print button pressed on
    // what the dialog offers, or the dialog printing to path when preset.
    // Whether the dialog accepted; offered is the file it offered.
    bool PrintWithDialog(const QString& preset = {})
    {
        bool accepted = false;
        view->Printing().SetDialogRunner([&](QDialog& dialog) {
            if (qobject_cast<CPrintOptionsDlg*>(&dialog) != nullptr)
                return static_cast<int>(QDialog::Accepted);
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            if (print == nullptr)
                return static_cast<int>(QDialog::Rejected);
            if (!preset.isEmpty()) {
                MakePdfPrinter(*print->printer(), preset, 300);
                accepted = true;
                return static_cast<int>(QDialog::Accepted);
            }
            print->show();
            const auto* name = print->findChild<QLineEdit*>(QStringLiteral("filename"));
            offered = name != nullptr && name->isEnabled() ? name->text() : QString();
            auto* buttons = print->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            if (buttons != nullptr)
                buttons->button(QDialogButtonBox::Ok)->click();
            accepted = print->result() == QDialog::Accepted;
            if (!accepted)
                print->reject();
            return print->result();
        });
        view->OnFilePrint();
        return accepted;
    }

    const std::filesystem::path folder = Host() / "prints";
    const std::filesystem::path last = folder / "last.pdf";
    const PrintChoices choices{PRINT_MODE_PAGES, false, false};
    QString offered;
};

// Whatever stands at the chosen name that is no file the user may write is
// refused with the reason and left as it was, no temporary stays beside it,
// and the window goes on: both when the print dialog offers the name of the
// last print again (its Print button must not block on it) and when the
// print itself meets it.
TEST_F(PrintToFileTest, ANameThatIsNoWritableFileIsRefusedAndLeftAsItWas)
{
    ASSERT_TRUE(loaded);
    const QString lastPdf = QString::fromStdString(last.string());
    ASSERT_TRUE(PrintWithDialog(lastPdf));
    ASSERT_TRUE(QFileInfo(lastPdf).size() > 0) << "the first print sets the file the dialog offers";
    const std::filesystem::path outside = Host() / "outside.pdf";
    WriteText(outside, "the user's own file");
    const Standing outsideBefore = StandingAt(outside);

    struct Kind
    {
        const char* what;
        std::function<int(const std::filesystem::path&)> make; // 0 or errno
        std::string reason;
    };
    const Kind kinds[] = {
        {"FIFO", [](const auto& p) { return ::mkfifo(p.c_str(), 0644) == 0 ? 0 : errno; }, "Not a file."},
        {"device node",
         [](const auto& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 ? 0 : errno; },
         "Not a file."},
        {"read-only file",
         [](const auto& p) {
             WriteText(p, "kept");
             return ::chmod(p.c_str(), 0444) == 0 ? 0 : errno;
         },
         "No permission."},
        {"folder", [](const auto& p) { return ::mkdir(p.c_str(), 0755) == 0 ? 0 : errno; }, "Not a file."},
        {"link", [&](const auto& p) { return ::symlink(outside.c_str(), p.c_str()) == 0 ? 0 : errno; },
         "A link."},
        {"dangling link",
         [&](const auto& p) { return ::symlink((Host() / "gone.pdf").c_str(), p.c_str()) == 0 ? 0 : errno; },
         "A link."},
    };
    const std::string refusal = "<" + last.string() + "> not printed.\n";
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        std::filesystem::remove_all(last);
        if (const int error = kind.make(last); error != 0) {
            ASSERT_EQ(error, EPERM) << std::strerror(error);
            std::cout << "not tried: a " << kind.what << " may not be made here\n";
            continue;
        }
        const Standing before = StandingAt(last);
        const std::set<std::string> entries = Entries(folder);
        const std::size_t shown = Messages()->shown.size();

        EXPECT_FALSE(PrintWithDialog()) << "the dialog stays open on a name it refuses";
        EXPECT_EQ(offered, lastPdf);
        EXPECT_EQ(PrintPdf(lastPdf, choices), 0);
        ASSERT_EQ(Messages()->shown.size(), shown + 2);
        EXPECT_EQ(Messages()->shown[shown].text, refusal + kind.reason);
        EXPECT_EQ(Messages()->shown[shown + 1].text, refusal + kind.reason);
        EXPECT_EQ(StandingAt(last), before);
        EXPECT_EQ(Entries(folder), entries) << "no temporary is left";
    }
    EXPECT_EQ(StandingAt(outside), outsideBefore);
    EXPECT_FALSE(std::filesystem::exists(Host() / "gone.pdf"));
    std::filesystem::remove_all(last);
    EXPECT_EQ(PrintPdf(lastPdf, choices), 3) << "the window goes on printing";
}

// The checks above rest on the dialog's Print button leading to the
// program's check; a dialog built so that it cannot be taken fails here
// instead of bringing back the dialog's own check, which opens the file.
TEST_F(PrintToFileTest, ThePrintButtonLeadsToTheProgramsCheck)
{
    QPrinter printer;
    CPrintFileDialog dialog(printer, view.get());
    EXPECT_TRUE(dialog.ChecksFiles());
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
}

// A file at the chosen name is replaced only when the user says so, and then
// whole.
TEST_F(PrintToFileTest, AFileAtTheChosenNameIsReplacedOnlyOnTheUsersWord)
{
    ASSERT_TRUE(loaded);
    const QString lastPdf = QString::fromStdString(last.string());
    ASSERT_TRUE(PrintWithDialog(lastPdf));
    WriteText(last, "an older printout");
    const Standing before = StandingAt(last);

    Messages()->answers = {plat::MsgAnswer::No};
    EXPECT_FALSE(PrintWithDialog());
    ASSERT_EQ(Messages()->shown.size(), 1u);
    EXPECT_EQ(Messages()->shown[0].text, "<" + last.string() + "> there. Replace?");
    EXPECT_EQ(StandingAt(last), before);

    Messages()->answers = {plat::MsgAnswer::Yes};
    EXPECT_TRUE(PrintWithDialog());
    EXPECT_EQ(Messages()->shown.size(), 2u);
    EXPECT_EQ(StandingAt(last).mode, before.mode);
    EXPECT_TRUE(StandingAt(last).content.starts_with("%PDF"));
    EXPECT_EQ(Entries(folder), std::set<std::string>{"last.pdf"});
}

// A file size limit stands in for a full disk, in a child process that
// ignores the limit's signal as the program does: the printout that stood at
// the name stays as it was, no temporary is left and the message says the
// disk is full. A folder that is not there gives no printout either.
TEST_F(PrintToFileTest, AFullDiskLeavesTheFileAsItWasAndSaysSo)
{
    ASSERT_TRUE(loaded);
    const QString full = QString::fromStdString((folder / "full.pdf").string());
    ASSERT_EQ(PrintPdf(full, choices), 3);
    const Standing before = StandingAt(folder / "full.pdf");
    ASSERT_GT(before.size, 4096);
    const std::set<std::string> entries = Entries(folder);

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        std::string said = "no limit";
        if (::setrlimit(RLIMIT_FSIZE, &small) == 0) {
            const int sheets = PrintPdf(full, choices);
            said = std::to_string(sheets) + ": " +
                   (Messages()->shown.empty() ? std::string() : Messages()->shown.back().text);
        }
        const bool sent = ::write(report[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(said, "0: <" + (folder / "full.pdf").string() + "> not printed.\nThe disk is full.");
    EXPECT_EQ(StandingAt(folder / "full.pdf"), before);
    EXPECT_EQ(Entries(folder), entries) << "no temporary is left";

    EXPECT_EQ(PrintPdf(PdfPath("gone/print.pdf"), choices), 0);
    ASSERT_EQ(Messages()->shown.size(), 1u);
    EXPECT_TRUE(
        Messages()->shown[0].text.starts_with("<" + (Host() / "gone/print.pdf").string() + "> not printed."))
        << Messages()->shown[0].text;
}

} // namespace
