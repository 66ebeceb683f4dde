/*
 * Turns frames, samples, objects and raw bytes into files under one root folder. Encoded pictures,
 * sounds and copies pass through WriteBytes, and object files through SaveObject; both check the
 * path, create the folders above it, write, and only then record the name. A frame or sequence is
 * its pictures plus a saved property object, whose settings go on in the order defaults, options,
 * free property texts. A detected failure ends the process through FailBuild instead of being
 * returned.
 */
#include "DataWriter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PngEncoder.h"
#include "WaveEncoder.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/Object.h"
#include "platform/AsciiCrt.h"
#include "platform/FatalExit.h"

namespace fs = std::filesystem;

// Does not return, so callers carry on after a failed test without an else or a return.
void FailBuild(const char* format, ...)
{
    std::fputs("databuild: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    platform::FatalExit(255);
}

SFrameOptions SFrameOptions::Opaque()
{
    SFrameOptions options;
    options.m_BlitType = "Normal";
    return options;
}

// Leaves the blit type empty, so WriteFrame keeps the class's default and changes only cropping
// and run-length encoding.
SFrameOptions SFrameOptions::Texture()
{
    SFrameOptions options;
    options.m_bTexture = true;
    return options;
}

SFrameOptions SFrameOptions::Centred()
{
    SFrameOptions options;
    options.m_bCenterHotSpot = true;
    return options;
}

namespace {

// The files name a property by its bare name; its group ("Image/") is only
// how the editor sorts it. Either spelling is taken here, the group checked
// when given.
CProperty* FindPropertyByName(const CClassInfo& classInfo, const char* name)
{
    if (CProperty* property = classInfo.FindProperty(name))
        return property;
    // Splits at the last slash: "Image/Frames Per Second" looks up "Frames Per Second" and accepts
    // it only if its group is "Image", ignoring case.
    const char* slash = std::strrchr(name, '/');
    if (!slash)
        return nullptr;
    const std::string group(name, size_t(slash - name));
    CProperty* property = classInfo.FindProperty(slash + 1);
    return property && platform::AsciiStrICmp(property->GetGroup(), group.c_str()) == 0 ? property : nullptr;
}

} // namespace

void SetObjectProperty(CObject& object, const char* name, const std::string& text)
{
    CProperty* property = FindPropertyByName(*object.GetClassInfo(), name);
    if (!property)
        FailBuild("class %s has no property \"%s\"", object.GetClassInfo()->GetName(), name);
    object.SetPropertyFromText(*property, CJString(text.c_str()), nullptr);
}

void SetObjectProperties(CObject& object, const PropertyTexts& properties)
{
    for (const auto& [name, text] : properties)
        SetObjectProperty(object, name.c_str(), text);
}

CDataWriter::CDataWriter(const std::string& root)
{
    std::error_code error;
    fs::create_directories(root, error);
    const fs::path absolute = fs::absolute(root, error);
    if (error)
        FailBuild("cannot use the folder %s: %s", root.c_str(), error.message().c_str());
    m_Root = absolute.lexically_normal().string();
    // Normalizing "out/Data/" keeps the trailing slash; it goes because GetFullPath adds its own.
    // A root of "/" alone is left as it is.
    while (m_Root.size() > 1 && m_Root.back() == '/')
        m_Root.pop_back();
}

CDataWriter::~CDataWriter() = default;

std::string CDataWriter::GetFullPath(const std::string& path) const
{
    // An empty path has its own test, as it would name the root folder itself.
    if (path.empty() || !IsSafeWriteName(path.c_str()))
        FailBuild("refused to write \"%s\": not a relative path inside the data folder", path.c_str());
    return m_Root + "/" + path;
}

std::unique_ptr<CFrame> CDataWriter::MakeFrame(uint32_t width, uint32_t height)
{
    auto frame = std::make_unique<CFrame>();
    frame->Create(width, height, 32);
    // Creation is judged by what the frame then holds, so a caller can draw on the result without
    // checking it.
    if (frame->GetWidth() != width || frame->GetHeight() != height || !frame->GetPixels())
        FailBuild("cannot make a %ux%u frame", width, height);
    return frame;
}

// Two build steps that produce the same path are an error, rather than the later one winning;
// paths are compared by exact spelling.
void CDataWriter::Record(const std::string& path)
{
    for (const std::string& written : m_WrittenFiles)
        if (written == path)
            FailBuild("\"%s\" written twice", path.c_str());
    m_WrittenFiles.push_back(path);
}

void CDataWriter::MakeParentFolders(const std::string& path) const
{
    std::error_code error;
    fs::create_directories(fs::path(GetFullPath(path)).parent_path(), error);
    // For a folder that already exists create_directories returns false without an error, so only
    // the error code is tested.
    if (error)
        FailBuild("cannot make the folder of %s: %s", path.c_str(), error.message().c_str());
}

void CDataWriter::WriteBytes(const std::string& path, const void* data, size_t size)
{
    const std::string full = GetFullPath(path);
    MakeParentFolders(path);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // Closing flushes what is still buffered, so the one test below covers a failed open, write or
    // flush.
    out.close();
    if (!out)
        FailBuild("cannot write %s", full.c_str());
    Record(path);
}

void CDataWriter::WritePng(const std::string& path, const CFrame& frame)
{
    const std::vector<uint8_t> png = EncodePng(frame);
    // An empty result is how EncodePng reports a failure.
    if (png.empty())
        FailBuild("cannot encode %s: not a plain 32-bit frame", path.c_str());
    WriteBytes(path, png.data(), png.size());
}

void CDataWriter::CopyFile(const std::string& sourcePath, const std::string& path)
{
    // The source is opened as given; the path check applies only to the destination.
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in)
        FailBuild("cannot read %s", sourcePath.c_str());
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        FailBuild("cannot read %s", sourcePath.c_str());
    WriteBytes(path, bytes.data(), bytes.size());
}

void CDataWriter::SaveObject(const std::string& path, CObject& object)
{
    const std::string full = GetFullPath(path);
    MakeParentFolders(path);
    if (!object.SaveToFile(full.c_str(), 0))
        FailBuild("cannot save %s", full.c_str());
    Record(path);
}

void CDataWriter::WriteFrame(const std::string& name, const CFrame& frame, const SFrameOptions& options)
{
    const std::string base = "Resources/" + name;
    WritePng(base + ".PNG", frame);

    CStandAloneFrame properties;
    properties.ResetToDefaults();
    if (!options.m_BlitType.empty())
        SetObjectProperty(properties, "Blit Type", options.m_BlitType);
    if (options.m_bCenterHotSpot)
        properties.SetCenterHotSpot(true);
    if (options.m_bTexture) {
        properties.SetCropColor0(false);
        properties.SetRunLengthEncode(false);
    }
    // Comes last, so a text given here can override what the options above set.
    SetObjectProperties(properties, options.m_Properties);
    SaveObject(base + ".txt", properties);
}

// Lays a sequence out as a folder whose name starts with "-": folder "Backdrops" and name "Blue On
// Black" give "Resources/Backdrops/-Blue On Black/0000.PNG" and so on, then "Properties.txt"
// beside the pictures.
void CDataWriter::WriteSequence(const std::string& folder, const std::string& name,
    const std::vector<const CFrame*>& frames, const SSequenceOptions& options)
{
    if (frames.empty() || frames.size() > 500)
        FailBuild("sequence %s has %zu frames (1 to 500)", name.c_str(), frames.size());
    std::string base = "Resources/";
    if (!folder.empty())
        base += folder + "/";
    base += "-" + name + "/";
    // A frame given more than once (the unshown blocks of a sequence laid
    // out by blocks) is encoded once.
    std::vector<std::pair<const CFrame*, std::vector<uint8_t>>> encoded;
    for (size_t i = 0; i < frames.size(); ++i) {
        char file[32];
        // Leading zeros keep name order equal to frame order: index 7 is "0007.PNG", and the
        // highest allowed index gives "0499.PNG".
        std::snprintf(file, sizeof file, "%04zu.PNG", i);
        // Matched by address, not by pixels: equal pictures held in separate frames are encoded
        // separately.
        auto known = std::find_if(encoded.begin(), encoded.end(),
            [&frames, i](const auto& entry) { return entry.first == frames[i]; });
        if (known == encoded.end()) {
            encoded.emplace_back(frames[i], EncodePng(*frames[i]));
            // emplace_back may move the vector's storage, so the iterator is taken anew.
            known = encoded.end() - 1;
            if (known->second.empty())
                FailBuild("cannot encode %s%s: not a plain 32-bit frame", base.c_str(), file);
        }
        WriteBytes(base + file, known->second.data(), known->second.size());
    }

    // A sequence rebuilds itself when a setter changes it; this one has no
    // frames or file to rebuild from.
    CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
    // Declared after the scope above, so it is destroyed before that scope ends.
    CSequence properties;
    properties.ResetToDefaults();
    char rate[32];
    // %g drops needless zeros: 15.0 becomes "15".
    std::snprintf(rate, sizeof rate, "%g", double(options.m_FramesPerSecond));
    SetObjectProperty(properties, "Image/Frames Per Second", rate);
    // Set either way, unlike in WriteFrame, which touches the hot spot only to centre it.
    properties.SetCenterHotSpot(options.m_bCenterHotSpot);
    if (!options.m_BlitType.empty())
        SetObjectProperty(properties, "Blit Type", options.m_BlitType);
    SetObjectProperties(properties, options.m_Properties);
    SaveObject(base + "Properties.txt", properties);
}

// Passes no rate, so EncodeWave uses its default of 22,050 Hz.
void CDataWriter::WriteWave(const std::string& path, const std::vector<int16_t>& samples)
{
    const std::vector<uint8_t> wave = EncodeWave(samples);
    WriteBytes("Sounds/" + path, wave.data(), wave.size());
}
