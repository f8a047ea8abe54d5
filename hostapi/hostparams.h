#pragma once
// The host's parameter library as the editor calls it: the editor's
// parameters, the host's device lock and the command channel. Objects are
// made on the stack for one operation; folder is the program folder, which
// the environment variable DISPLAYEDITOR_HOST_DIR overrides as the host folder.
#include <string>

class VIZUrizezeZodaveRez
{
  public:
    // Non-zero: the host's device lock is held by this process until UnLock.
    // Zero: another process holds it, or it cannot be taken at all (then
    // GetLockFailure says why). Taking it again while held succeeds.
    int Lock(const std::string& folder);
    // Why the last Lock could not take the lock, other than another holder:
    // the file or folder and the system's reason. Empty when it was taken,
    // or another process holds it (which a retry may get past).
    std::string GetLockFailure() const { return m_strLockFailure; }
    // Releases the lock when this process holds it; otherwise does nothing.
    void UnLock(const std::string& folder);

    // Loads the editor parameters; false when they are missing or malformed
    // (the getters then give what could be read, or the defaults), or when
    // the host's folder or a folder the parameters name is refused, since
    // another account could write it (nothing is taken then).
    bool Read(const std::string& folder);
    // Why Read refused a folder: its role, its path and the reason; empty
    // when it refused none.
    std::string GetRefusal() const { return m_strRefusal; }
    // The folder of the parameter file (absolute; the host folder when unset).
    std::string GetWorkDir() const { return m_strWorkDir; }
    // One plain file name, or empty when the host named none that is plain.
    std::string GetParFileName() const { return m_strParFileName; }
    int GetParFileFormat() const { return m_nParFileFormat; }  // 0 or 1 byte mode, else text mode
    int GetBedienEbeneNr() const { return m_nOperatingLevel; } // 1 or 3
    std::string GetCatalogDir() const { return m_strCatalogDir; }
    std::string GetImageName() const { return m_strImageName; } // in the run's code page
    // Header (1 to 3) and footer (4 to 6) texts of printed sheet `sheet`;
    // empty for any other position.
    std::string GetPageFieldText(int position, int one, int sheet, int minusOne) const;

    // Channel 2 carries the host's commands to the editor, channel 1 the
    // editor's to the host. A command is printable ASCII of at most 256 bytes.
    // ReadCommand takes the pending command out of the channel; false when
    // there is none or it is not a valid command.
    bool ReadCommand(const std::string& folder, std::string& text, int channel);
    // false when the text is not a valid command or cannot be written.
    bool WriteCommand(const std::string& folder, const std::string& text, int channel);

  private:
    std::string m_strWorkDir;
    std::string m_strParFileName;
    int m_nParFileFormat = 0;
    int m_nOperatingLevel = 1;
    std::string m_strCatalogDir;
    std::string m_strImageName;
    std::string m_arrPageFields[6];
    std::string m_strRefusal;
    std::string m_strLockFailure;
};
