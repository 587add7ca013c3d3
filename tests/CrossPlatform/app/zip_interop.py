#!/usr/bin/env python3
"""Another program's view of experiment files: checks an archive the program wrote, or writes one
in the same layout for the program to open.

    zip_interop.py check ARCHIVE   main.xml first, caches deflated, movies stored, CRCs sound
    zip_interop.py write ARCHIVE   main.xml, a cache and a movie, as the program lays them out
    zip_interop.py many ARCHIVE N  main.xml and N tiny caches, "data/0" holding "0" and so on
"""
import sys
import zipfile

MAIN_XML = (b'<KTProExperiment>\n <Header Version="2.10.8" Language="enu"/>\n'
            b' <DataRepository Owner="DataRepository"><File FileName="data/python.cache"/></DataRepository>\n'
            b' <PageToolManager Owner="PageToolManager"><File FileName="videos/python.mp4"/></PageToolManager>\n'
            b'</KTProExperiment>\n')
CACHE = bytes(range(256)) * 400
MOVIE = b'movie' * 10000


def check(path):
    with zipfile.ZipFile(path) as archive:
        infos = archive.infolist()
        names = [info.filename for info in infos]
        if not names or names[0] != 'main.xml':
            sys.exit('main.xml is not the first entry: %r' % names)
        if archive.testzip() is not None:
            sys.exit('damaged entry: %s' % archive.testzip())
        for info in infos:
            expected = zipfile.ZIP_STORED if 'videos' in info.filename else zipfile.ZIP_DEFLATED
            if info.compress_type != expected:
                sys.exit('%s has method %d, not %d' % (info.filename, info.compress_type, expected))
            if info.flag_bits & 0x1:
                sys.exit('%s is encrypted' % info.filename)
        if not any(name.startswith('data/') for name in names):
            sys.exit('no cache in %r' % names)
        if not any(name.startswith('videos/') for name in names):
            sys.exit('no movie in %r' % names)
    print('checked', len(names), 'entries')


def write(path):
    with zipfile.ZipFile(path, 'w') as archive:
        archive.writestr('main.xml', MAIN_XML, compress_type=zipfile.ZIP_DEFLATED)
        archive.writestr('data/python.cache', CACHE, compress_type=zipfile.ZIP_DEFLATED)
        archive.writestr('videos/python.mp4', MOVIE, compress_type=zipfile.ZIP_STORED)
    print('written', path)


def many(path, count):
    with zipfile.ZipFile(path, 'w') as archive:
        archive.writestr('main.xml', b'<KTProExperiment><Header Version="2.10.8"/></KTProExperiment>')
        for i in range(count):
            archive.writestr('data/%d' % i, str(i).encode(), compress_type=zipfile.ZIP_STORED)
    print('written', count, 'entries')


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'many':
        many(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) == 3 and sys.argv[1] in ('check', 'write'):
        (check if sys.argv[1] == 'check' else write)(sys.argv[2])
    else:
        sys.exit(__doc__)
