#pragma once

// The ready-made partition kinds from which the models build most of their
// partitions. Each fixes the type, the noun, the file specs, the checks and the
// flags; a model may still change any field afterwards.

#include "lib/product/Partition.h"
#include "lib/product/SampleName.h"

namespace Quarn::Product {

// The instrument's own file system: accepts every file.
struct SPartitionNative : SPartition {
    explicit SPartitionNative(const wxString& name);
};

struct SPartitionFlash : SPartition {
    SPartitionFlash(EPartitionType type, const wxString& name, const wxString& entityName,
                    const CFileSpec& spec);
};

// Factory sounds that must be present.
struct SPartitionROMFlash : SPartitionFlash {
    SPartitionROMFlash(EPartitionType type, const wxString& name, const wxString& entityName,
                       const CFileSpec& spec);
};

// User memory that is backed up.
struct SPartitionUserE2P : SPartition {
    SPartitionUserE2P(EPartitionType type, const wxString& name, const wxString& entityName,
                      const CFileSpec& spec);
};

// Memory the user does not see as sounds, such as live and settings data.
struct SPartitionHiddenE2P : SPartition {
    SPartitionHiddenE2P(EPartitionType type, const wxString& name, const CFileSpec& spec);
};

struct SPartitionProgram : SPartitionUserE2P {
    explicit SPartitionProgram(const CFileSpec& spec);
};

struct SPartitionLive : SPartitionHiddenE2P {
    explicit SPartitionLive(const CFileSpec& spec);
};

struct SPartitionSettings : SPartitionHiddenE2P {
    SPartitionSettings(const wxString& name, const CFileSpec& spec);
};

struct SPartitionPiano : SPartitionFlash {
    explicit SPartitionPiano(const CFileSpec& spec);
    wxString FormatName(const wxString& name) const override { return S_StripVersionTag(name); }
};

struct SPartitionPianoV5 : SPartitionPiano {
    static constexpr uint32_t s_kVersionVPNOMin = 500;
    static constexpr uint32_t s_kVersionVPNOMax = 599;
    static const wxString s_kVersionVPNOString;

    SPartitionPianoV5();
    static FileSystem::CFileType S_GetType() { return FileSystem::CFileType::s_kVPNO; }
};

struct SPartitionPianoV6 : SPartitionPianoV5 {
    static constexpr uint32_t s_kVersionVPNOMin = 600;
    static constexpr uint32_t s_kVersionVPNOMax = 699;
    static const wxString s_kVersionVPNOString;

    SPartitionPianoV6();
};

struct SPartitionSampLib : SPartitionFlash {
    SPartitionSampLib(const CFileSpec& spec, ENameFmt nameFmt = kNameFmtV1);

    wxString FormatCategory(uint32_t category) const override;
    wxString FormatName(const wxString& name) const override { return S_FormatSampleName(name, m_nameFmt); }
    wxString FormatExtra(const wxString& name) const override { return S_FormatSampleExtra(name, m_nameFmt); }

private:
    ENameFmt m_nameFmt;
};

struct SPartitionSampLibV1 : SPartitionSampLib {
    static constexpr uint32_t s_kVersionVSMPMin = 0;
    static constexpr uint32_t s_kVersionVSMPMax = 199;
    static const wxString s_kVersionVSMPString;

    SPartitionSampLibV1();
};

struct SPartitionSampLibV2 : SPartitionSampLib {
    static constexpr uint32_t s_kVersionVSMPMin = 0;
    static constexpr uint32_t s_kVersionVSMPMax = 299;
    static const wxString s_kVersionVSMPString;

    SPartitionSampLibV2();
};

struct SPartitionSampLibV3 : SPartitionSampLib {
    static constexpr uint32_t s_kVersionVSMPMin = 300;
    static constexpr uint32_t s_kVersionVSMPMax = 399;
    static const wxString s_kVersionVSMPString;

    SPartitionSampLibV3();
    // Second-generation samples may be dropped here; they are transcoded first.
    void EnableTranscode_VSMP2();
    bool IsTranscodeSupported(const FileSystem::CFileExtension& ext) const;
};

struct SPartitionSampLibV4 : SPartitionSampLibV3 {
    static constexpr uint32_t s_kVersionVSMPMin = 400;
    static constexpr uint32_t s_kVersionVSMPMax = 499;
    static const wxString s_kVersionVSMPString;

    SPartitionSampLibV4();
    void EnableTranscode_VSMP3();
};

// Refuses third-generation samples of a factory library.
struct SPartitionSampLibV4_NotV3Factory : SPartitionSampLibV4 {
    int IsFileSupportedEx(const FileStream::CMetaData& meta, const FileSystem::CFile& localFile,
                          wxString& message) const override;
};

struct SPartitionPedal : SPartitionROMFlash {
    SPartitionPedal();
};

} // namespace Quarn::Product
