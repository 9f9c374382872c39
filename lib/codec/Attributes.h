#pragma once

#include "lib/codec/Category.h"
#include "lib/codec/MapAttributes.h"
#include "lib/codec/NormalizeEncode.h"
#include "lib/codec/Preset.h"
#include "lib/codec/VeskSmp.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarn::Codec {

// Application and build of a transcode; both 0 when the file was not transcoded.
struct STranscodeInfo {
    uint32_t m_app = 0;
    uint32_t m_build = 0;
};

// What describes a sample file as a whole: who wrote it, its revision, names and flags.
struct SCommonAttributes {
    static constexpr uint32_t kFlagEmbeddedName = 0x01;
    static constexpr uint32_t kConvertedShift = 1;
    static constexpr uint32_t kConvertedMask = 0x06;

    void SetEditorVersion(int32_t version, int32_t build) {
        m_editorVersion = version, m_editorBuild = build;
    }
    int32_t GetEditorVersion() const { return m_editorVersion; }
    int32_t GetEditorBuild() const { return m_editorBuild; }
    void SetTranscodeInfo(const STranscodeInfo& info) { m_transcode = info; }
    bool IsTranscoded() const { return m_transcode.m_app != 0; }
    uint32_t GetTranscodeApp() const { return m_transcode.m_app; }
    uint32_t GetTranscodeBuild() const { return m_transcode.m_build; }
    void SetRevision(uint32_t revision) { m_revision = revision; }
    uint32_t GetRevision() const { return m_revision; }
    void SetName(const wxString& name1, const wxString& name2, const wxString& name3, bool embedded);
    void UseEmbeddedName(bool embedded);
    bool IsEmbeddedName() const { return (m_flags & kFlagEmbeddedName) != 0; }
    bool IsFactorySound() const { return IsEmbeddedName(); }
    // Remembers the generation the sample was converted from in flag bits 1 and 2.
    void SetConvertedFromFormat(Dufa::VeskSmp::EFormat format);
    Dufa::VeskSmp::EFormat GetConvertedFromFormat() const;

    int32_t m_editorVersion = 0;
    int32_t m_editorBuild = 0;
    STranscodeInfo m_transcode;
    uint32_t m_revision = 0;
    wxString m_name1;
    wxString m_name2;
    wxString m_name3;
    uint32_t m_flags = 0;
};

struct SCategoryAttributes {
    Dufa::VeskSmp::EMainCat m_mainCat = Dufa::VeskSmp::kCatMisc;
    uint8_t m_subCat = 0;
    uint8_t m_timbre = 0;
    uint8_t m_envelope = 0;
    uint32_t m_motion = 0;
    std::string m_production;
    std::string m_origin;
};

// An instrument program carried inside a first-generation sample file.
struct SProgramAttributes {
    static constexpr uint32_t kNameSize = 33;

    SProgramAttributes();

    // Copies at most 32 characters and zero-fills the rest of the first 32 bytes.
    void SetName(const std::string& name);
    void SetType(uint32_t type) { m_type = type; }
    void SetDate(int32_t date) { m_date = date; }
    void SetSourceLocation(int32_t first, int32_t second) { m_srcLocation = {first, second}; }
    void SetCategory(int32_t category) { m_category = category; }
    void SetBinaryVersion(int32_t version) { m_dataVersion = version; }
    void SetBinary(const uint8_t* bytes, uint32_t count);

    std::array<char, kNameSize> m_name{};
    uint32_t m_type = 0;
    int32_t m_date = 0;
    std::array<int32_t, 2> m_srcLocation{-1, -1};
    int32_t m_category = 0;
    int32_t m_dataVersion = 0;
    std::vector<uint8_t> m_data;
    int32_t m_dataSize = 0;
};

// Where the meta section of the file this set was read from stood, so that a transcode can end its
// file at the same offset.
struct SMetaAttributes {
    uint32_t m_metricId = 0;
    uint32_t m_metaOffset = 0;
    uint32_t m_padCount = 0;
    // Size of the payload the part was read from (0 when it was not read); padding is written only
    // up to what that payload held.
    uint32_t m_srcPayloadSize = 0;
};

// Everything that describes one sample file apart from the audio of its strokes.
class CAttributes {
public:
    const SCommonAttributes& GetCommon() const { return m_common; }
    const SMapAttributes& GetMap() const { return m_map; }
    SCommonAttributes& AddCommon() { return m_common; }
    SMapAttributes& AddMap() { return m_map; }

    bool HasCategory() const { return m_category != nullptr; }
    bool HasProgram() const { return m_program != nullptr; }
    bool HasPreset() const { return m_preset != nullptr; }
    bool HasMeta() const { return m_meta != nullptr; }
    const SCategoryAttributes* GetCategory() const { return m_category.get(); }
    const SProgramAttributes* GetProgram() const { return m_program.get(); }
    const Dufa::VeskSmp::SPreset* GetPreset() const { return m_preset.get(); }
    const SMetaAttributes* GetMeta() const { return m_meta.get(); }
    // Each replaces the part of its kind with a new one at its defaults.
    SCategoryAttributes& AddCategory() { return Add(m_category); }
    SProgramAttributes& AddProgram() { return Add(m_program); }
    Dufa::VeskSmp::SPreset& AddPreset() { return Add(m_preset); }
    SMetaAttributes& AddMeta() { return Add(m_meta); }

private:
    template <typename T> static T& Add(std::unique_ptr<T>& part) {
        part = std::make_unique<T>();
        return *part;
    }

    SCommonAttributes m_common;
    SMapAttributes m_map;
    std::unique_ptr<SCategoryAttributes> m_category;
    std::unique_ptr<SProgramAttributes> m_program;
    std::unique_ptr<Dufa::VeskSmp::SPreset> m_preset;
    std::unique_ptr<SMetaAttributes> m_meta;
};

// The attributes of one stroke that travel with its audio. Level in dB, loop decay in seconds.
struct SStrokeAttributes {
    void SetID(int32_t id) { m_id = id; }
    void SetType(Dufa::VeskSmp::EStrokeType type) { m_type = type; }
    void SetRootKey(int32_t key) { m_rootKey = key; }
    void SetDetune(int32_t cents) { m_detune = cents; }
    void SetLevel(double dB) { m_level = static_cast<float>(dB); }
    void EnableLoop(bool loop) { m_loop = loop; }
    void SetAttackLen(uint32_t samples) { m_attackLen = samples; }
    void SetEmphasisMode(Dufa::VeskSmp::EEmphasisMode mode) { m_emphasisMode = mode; }
    void SetLoopDecay(double seconds) { m_loopDecay = static_cast<float>(seconds); }
    void EnableLoopDecay(bool enable) { m_loopDecayEnabled = enable; }

    int32_t m_id = -1;
    Dufa::VeskSmp::EStrokeType m_type{};
    int32_t m_rootKey = 64;
    int32_t m_detune = 0;
    float m_level = 0.0f;
    bool m_loop = false;
    float m_loopDecay = 0.0f;
    bool m_loopDecayEnabled = false;
    uint32_t m_attackLen = 0;
    Dufa::VeskSmp::EEmphasisMode m_emphasisMode = Dufa::VeskSmp::kEmphasisNone;
};

struct SEncodeAttributes {
    int32_t m_reqTgtBitDepth = 16;
    int32_t m_linearOnly = 0;
    int32_t m_fullWidth = 0;
    ENormalizeEncode m_normalize = kNormalizeEncode_Depth;
};

struct SDecodeAttributes {
    // Name of the file being decoded, without folder and extension.
    wxString m_fileName;
};

} // namespace Quarn::Codec
