#pragma once
// The leaves of the device parameter tree. Each is set through its virtual setter.
#include "hostapi/parnode.h"

#include <cstdint>
#include <string>
#include <vector>

class CPInt : public CPar
{
  public:
    explicit CPInt(int value = 0) : CPar(parid::ClassInt), m_nValue(value) {}
    ParKind GetKind() const override { return ParKind::Int; }
    int Get() const { return m_nValue; }
    virtual void Set(int value) { m_nValue = value; }

  private:
    int m_nValue;
};

class CPBool : public CPar
{
  public:
    explicit CPBool(bool value = false) : CPar(parid::ClassBool), m_bValue(value) {}
    ParKind GetKind() const override { return ParKind::Bool; }
    bool Get() const { return m_bValue; }
    virtual void Set(bool value) { m_bValue = value; }

  private:
    bool m_bValue;
};

// A block of bytes.
class CPChar : public CPar
{
  public:
    explicit CPChar(std::vector<std::uint8_t> bytes = {}) : CPar(parid::ClassBytes), m_bytes(std::move(bytes))
    {
    }
    ParKind GetKind() const override { return ParKind::Bytes; }
    const std::vector<std::uint8_t>& Get() const { return m_bytes; }
    virtual void Set(std::vector<std::uint8_t> bytes) { m_bytes = std::move(bytes); }

  private:
    std::vector<std::uint8_t> m_bytes;
};

class CPTextRef : public CPar
{
  public:
    explicit CPTextRef(tTextRef value = {}) : CPar(parid::ClassTextRef), m_value(value) {}
    ParKind GetKind() const override { return ParKind::TextRef; }
    tTextRef Get() const { return m_value; }
    virtual void Set(tTextRef value) { m_value = value; }

  private:
    tTextRef m_value;
};

// The number of a text within a directory that the record implies.
class CPTextNr : public CPar
{
  public:
    explicit CPTextNr(std::uint16_t value = 0) : CPar(parid::ClassTextNr), m_wValue(value) {}
    ParKind GetKind() const override { return ParKind::TextNr; }
    std::uint16_t Get() const { return m_wValue; }
    virtual void Set(std::uint16_t value) { m_wValue = value; }

  private:
    std::uint16_t m_wValue;
};

// A text of bytes that the host keeps for itself; the editor never reads one.
class CPStr : public CPar
{
  public:
    explicit CPStr(std::string value = {}) : CPar(parid::ClassStr), m_strValue(std::move(value)) {}
    ParKind GetKind() const override { return ParKind::Str; }
    const std::string& Get() const { return m_strValue; }
    virtual void Set(std::string value) { m_strValue = std::move(value); }

  private:
    std::string m_strValue;
};
