/* The tests' null sound device: ALSA's null device, which takes what is played and gives
 * silence as fast as the program asks, with a buffer of at most 64 MiB.
 *
 * ALSA's own null device allows a buffer of 4 GiB. The audio library asks whether a device
 * takes a format by setting the device up with the largest buffer it allows, and the
 * sanitizers mark each byte of such a buffer as it comes and goes: every such question cost
 * more than half a second of processor time in the sanitizer builds. The audio library sees
 * the same device otherwise: the same formats, rates, channels and latencies. */
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

enum { kMaxBufferBytes = 64 << 20 };

typedef struct {
    snd_pcm_ioplug_t io;
    int fd;
} SNullPcm;

static int NullStart(snd_pcm_ioplug_t* io) {
    return 0;
}

static int NullStop(snd_pcm_ioplug_t* io) {
    return 0;
}

/* Without a clock, playback has always taken all that was written and capture always has a
 * whole buffer ready, as on ALSA's null device. The position counts up to the boundary. */
static snd_pcm_sframes_t NullPointer(snd_pcm_ioplug_t* io) {
    snd_pcm_sw_params_t* params;
    snd_pcm_uframes_t boundary = 0;
    snd_pcm_sw_params_alloca(&params);
    if (snd_pcm_sw_params_current(io->pcm, params) < 0 ||
        snd_pcm_sw_params_get_boundary(params, &boundary) < 0 || boundary == 0)
        return -EINVAL;
    snd_pcm_uframes_t position = io->appl_ptr;
    if (io->stream == SND_PCM_STREAM_CAPTURE)
        position += io->buffer_size;
    return (snd_pcm_sframes_t)(position % boundary);
}

static snd_pcm_sframes_t NullTransfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas,
                                      snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
    if (io->stream == SND_PCM_STREAM_CAPTURE)
        snd_pcm_areas_silence(areas, offset, io->channels, size, io->format);
    return (snd_pcm_sframes_t)size;
}

static int NullClose(snd_pcm_ioplug_t* io) {
    SNullPcm* pcm = io->private_data;
    close(pcm->fd);
    free(pcm);
    return 0;
}

static const snd_pcm_ioplug_callback_t kCallbacks = {
    .start = NullStart,
    .stop = NullStop,
    .pointer = NullPointer,
    .transfer = NullTransfer,
    .close = NullClose,
};

static int Constrain(snd_pcm_ioplug_t* io) {
    static const unsigned int access[] = {SND_PCM_ACCESS_MMAP_INTERLEAVED, SND_PCM_ACCESS_MMAP_NONINTERLEAVED,
                                          SND_PCM_ACCESS_RW_INTERLEAVED, SND_PCM_ACCESS_RW_NONINTERLEAVED};
    unsigned int formats[SND_PCM_FORMAT_LAST + 1];
    unsigned int count = 0;
    for (int format = 0; format <= SND_PCM_FORMAT_LAST; ++format)
        if (snd_pcm_format_linear(format) == 1 || snd_pcm_format_float(format) == 1)
            formats[count++] = (unsigned int)format;
    int err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_ACCESS, 4, access);
    if (err >= 0)
        err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_FORMAT, count, formats);
    if (err >= 0)
        err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 10000);
    if (err >= 0)
        err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_RATE, 1, 4000000);
    if (err >= 0)
        err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 8, kMaxBufferBytes);
    if (err >= 0)
        err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 1, kMaxBufferBytes);
    return err;
}

SND_PCM_PLUGIN_DEFINE_FUNC(vesk_null) {
    SNullPcm* pcm = calloc(1, sizeof(*pcm));
    if (!pcm)
        return -ENOMEM;
    /* As ALSA's null device: always ready to take, or to give. */
    pcm->fd = open(stream == SND_PCM_STREAM_PLAYBACK ? "/dev/null" : "/dev/zero", O_RDWR);
    if (pcm->fd < 0) {
        free(pcm);
        return -errno;
    }
    pcm->io.version = SND_PCM_IOPLUG_VERSION;
    pcm->io.name = "Vesk test null device";
    pcm->io.callback = &kCallbacks;
    pcm->io.private_data = pcm;
    pcm->io.poll_fd = pcm->fd;
    pcm->io.poll_events = stream == SND_PCM_STREAM_PLAYBACK ? POLLOUT : POLLIN;
    pcm->io.flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA;
    int err = snd_pcm_ioplug_create(&pcm->io, name, stream, mode);
    if (err < 0) {
        close(pcm->fd);
        free(pcm);
        return err;
    }
    err = Constrain(&pcm->io);
    if (err < 0) {
        snd_pcm_ioplug_delete(&pcm->io);
        return err;
    }
    *pcmp = pcm->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(vesk_null);
