// CDataWriter: the one way the build steps put files into the data folder
// being built. Pictures become PNG files written the same way on every run,
// object files go through the object model's own save (so class names,
// keys and library references are right by construction), sounds become
// plain PCM WAVE files. Every path is relative to the data folder; a path
// that is absolute or climbs out with ".." ends the build.
//
//   std::unique_ptr<CFrame> logo = CDataWriter::MakeFrame(640, 360);
//   ... draw with the shape renderers ...
//   writer.WriteFrame("Title/CompanyLogo", *logo, SFrameOptions::Opaque());
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CFrame;
class CObject;

// Property texts set on an object through its reflected properties, in
// order, after the options' own settings: {"RLE All Copy", "1"}.
using PropertyTexts = std::vector<std::pair<std::string, std::string>>;

// How the library builds and draws a frame ("<name>.txt").
struct SFrameOptions {
    // A blit type of the blit-type list by name; empty keeps the class's
    // default ("Transparent Mask").
    std::string m_BlitType;
    // The hot spot at the centre instead of the top-left.
    bool m_bCenterHotSpot = false;
    // A tiled power-of-two texture: neither cropped nor run-length encoded,
    // so its size stays what the wrap blit needs.
    bool m_bTexture = false;
    PropertyTexts m_Properties;

    // A sprite: the class's defaults.
    static SFrameOptions Sprite() { return {}; }
    // An opaque picture drawn with the "Normal" blit type.
    static SFrameOptions Opaque();
    // An opaque power-of-two texture: "Crop Color 0" 0, "Run Length Encode" 0.
    static SFrameOptions Texture();
    // A sprite whose hot spot is its centre.
    static SFrameOptions Centred();
};

// How the library builds and draws a sequence ("Properties.txt").
struct SSequenceOptions {
    float m_FramesPerSecond = 15.0f;
    bool m_bCenterHotSpot = true;
    // Empty keeps "Transparent Mask".
    std::string m_BlitType;
    PropertyTexts m_Properties;
};

class CDataWriter {
public:
    // root: the data folder (made absolute; created when missing).
    explicit CDataWriter(const std::string& root);
    ~CDataWriter();
    CDataWriter(const CDataWriter&) = delete;
    CDataWriter& operator=(const CDataWriter&) = delete;

    const std::string& GetRoot() const { return m_Root; }
    // root + "/" + path, after the path check.
    std::string GetFullPath(const std::string& path) const;

    // A zeroed 32-bit frame (every pixel transparent black) to draw on.
    static std::unique_ptr<CFrame> MakeFrame(uint32_t width, uint32_t height);

    // "Resources/<name>.PNG" and its "Resources/<name>.txt" (a
    // CStandAloneFrame with the options). frame must be a plain 32-bit frame
    // with straight alpha; a fully opaque frame is written as RGB.
    void WriteFrame(const std::string& name, const CFrame& frame, const SFrameOptions& options = {});
    // "Resources/<folder>/-<name>/0000.PNG" ... and "Properties.txt" (a
    // CSequence with the options). folder may be empty (the library root).
    void WriteSequence(const std::string& folder, const std::string& name, const std::vector<const CFrame*>& frames,
        const SSequenceOptions& options = {});
    // "Sounds/<path>": 16-bit mono PCM at 22,050 Hz.
    void WriteWave(const std::string& path, const std::vector<int16_t>& samples);
    // The object's text form through CObject::SaveToFile.
    void SaveObject(const std::string& path, CObject& object);
    // A byte-for-byte copy of a file outside the data folder.
    void CopyFile(const std::string& sourcePath, const std::string& path);
    void WriteBytes(const std::string& path, const void* data, size_t size);
    void WritePng(const std::string& path, const CFrame& frame);

    // Every file written so far, relative to the root, in writing order.
    const std::vector<std::string>& GetWrittenFiles() const { return m_WrittenFiles; }

private:
    void Record(const std::string& path);
    // Creates the folders above the full path of path.
    void MakeParentFolders(const std::string& path) const;

    std::string m_Root;
    std::vector<std::string> m_WrittenFiles;
};

// Sets each text on the object's property of that name; a name the class
// does not have, or a text it does not take, ends the build.
void SetObjectProperties(CObject& object, const PropertyTexts& properties);
void SetObjectProperty(CObject& object, const char* name, const std::string& text);

// "databuild: <message>" on stderr, then the process ends with status 255.
[[noreturn]] void FailBuild(const char* format, ...) __attribute__((format(printf, 1, 2)));
