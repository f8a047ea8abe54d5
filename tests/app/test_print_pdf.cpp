// The sample device printed to PDF files in each mode, with explicit paper,
// margins and resolution, read back with the poppler tools; the preview of
// the same job; and the print command from the view to the file.
#include "editview/print/printjob.h"
#include "editview/print/printoptionsdlg.h"
#include "editview/view/viewedit.h"
#include "platform/monobitmap.h"
#include "platform/stringtable.h"
#include "tests/devicelink/devicehostfixture.h"
#include "tests/editview/fakegallery.h"

#include <QFile>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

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

// A file size limit stands in for a full disk: the PDF writer's failed
// writes are noticed, the file cut short is removed and the message says
// why; a folder that is not there gives no printout either.
TEST_F(SamplePrintout, FailedPdfIsRemovedAndSaysWhy)
{
    ASSERT_TRUE(loaded);
    plat::StringTable& strings = plat::StringTable::Run();
    strings.Set(3154, "System: %s.");
    strings.Set(3156, "<%s> not printed.");
    strings.Set(3151, "The disk is full.");
    const PrintChoices choices{PRINT_MODE_PAGES, false, false};

    const QString full = PdfPath("full.pdf");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const rlimit small{4096, old.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int sheets = PrintPdf(full, choices);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(sheets, 0);
    EXPECT_FALSE(QFile::exists(full)) << "no file cut short is left";
    ASSERT_EQ(Messages()->shown.size(), 1u);
    EXPECT_EQ(Messages()->shown[0].text, "<full.pdf> not printed.\nThe disk is full.")
        << "a file-size limit is a full disk";

    EXPECT_EQ(PrintPdf(PdfPath("gone/print.pdf"), choices), 0);
    ASSERT_EQ(Messages()->shown.size(), 2u);
    EXPECT_TRUE(Messages()->shown[1].text.starts_with("<print.pdf> not printed."))
        << Messages()->shown[1].text;

    EXPECT_GT(PrintPdf(PdfPath("whole.pdf"), choices), 0);
    EXPECT_EQ(Messages()->shown.size(), 2u) << "a printout that was made says nothing";
}

} // namespace
