// The web page's flow in headless Firefox, driven over WebDriver BiDi by
// puppeteer-core (which brings no browser of its own): the fixture ROMs
// chosen through the file button, names typed, keys pressed, and each
// download compared byte for byte with what the command line writes.
//
//     node firefox_test.mjs PAGE QUENVALE ROM_TOOL NODE_MODULES
//
// NODE_MODULES is the folder that npm installed puppeteer-core into.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const [page, quenvale, romTool, modules] = process.argv.slice(2).map((argument) => path.resolve(argument));
const puppeteer = createRequire(path.join(modules, 'installed'))('puppeteer-core');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvale-firefox-'));
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads);
// How long a step may take before the test gives up on it: a bound, not a
// measurement.
const patience = 20000;

const run = (...command) => execFileSync(command[0], command.slice(1), {encoding: 'utf8'});

function commandLineOutput(rom, starters, extension) {
    const out = path.join(work, 'cli' + extension);
    const option = extension === '.gb' ? '--output' : '--patch';
    run(quenvale, '--starters', ...starters, option, out, rom);
    const data = fs.readFileSync(out);
    fs.unlinkSync(out);
    return data;
}

async function waitFor(what, condition) {
    const deadline = Date.now() + patience;
    for (;;) {
        const value = await condition();
        if (value)
            return value;
        if (Date.now() > deadline)
            throw new Error('gave up waiting for ' + what + ' (' + fs.readdirSync(downloads).join(', ') + ')');
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

function check(what, condition) {
    if (!condition)
        throw new Error('failed: ' + what);
}

async function downloaded() {
    return waitFor('the download', () => {
        const names = fs.readdirSync(downloads);
        const done = names.filter((name) => !name.endsWith('.part') && !name.startsWith('.'));
        if (done.length !== 1 || done.length !== names.length)
            return null;
        const file = path.join(downloads, done[0]);
        return {name: done[0], data: fs.readFileSync(file)};
    });
}

function clearDownloads() {
    for (const name of fs.readdirSync(downloads))
        fs.unlinkSync(path.join(downloads, name));
}

// The ROMs and the starters typed, and the command line's starters for them.
const cases = [
    {game: 'red', typed: ['pika', 'rattata', '151'], starters: ['pikachu', 'rattata', 'mew']},
    {game: 'blue', typed: ['mr mime', '', 'eev'], starters: ['mr.mime', '0', 'eevee']},
];

const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {
        'browser.download.dir': downloads,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
    },
});
let failed = false;
try {
    const tab = await browser.newPage();
    const asked = [];
    tab.on('request', (request) => asked.push(request.url()));
    const address = pathToFileURL(page).href;
    await tab.goto(address);
    // Asked from here: Firefox 140 runs waitForFunction's poll through
    // Function(), which the page's Content Security Policy blocks.
    await waitFor('the page to load', async () => !(await tab.$eval('#rom-file', (element) => element.disabled)));
    const text = (id) => tab.$eval('#' + id, (element) => element.textContent);

    for (const {game, typed, starters} of cases) {
        const rom = path.join(work, game + '.gb');
        run(romTool, 'retail', rom, game);
        await (await tab.$('#rom-file')).uploadFile(rom);
        await waitFor('the ROM to open', async () => (await text('rom-shown')).includes(game === 'red' ? 'Red' : 'Blue'));
        check(`--show's words for ${game}`, await text('rom-shown') === run(quenvale, '--show', rom).trim());
        for (const [field, name] of typed.entries()) {
            if (!name)
                continue;
            await tab.focus('#starter-' + field);
            await tab.keyboard.type(name);
            await tab.keyboard.press('Enter');
        }
        for (const [button, extension, expected] of [['download-rom', '.gb', game + '-starters.gb'],
                                                      ['download-bps', '.bps', game + '.bps'],
                                                      ['download-ips', '.ips', game + '.ips']]) {
            // Clicked: after a download Firefox's downloads panel takes the
            // keys, so Enter on the next button would not reach the page.
            clearDownloads();
            await tab.click('#' + button);
            const file = await downloaded();
            check(`${game}: ${button} is named ${expected} (${file.name})`, file.name === expected);
            check(`${game}: ${button} gives the command line's bytes`,
                  file.data.equals(commandLineOutput(rom, starters, extension)));
        }
        const card = await tab.$eval('#starter-0', (element) =>
            element.closest('.starter').querySelector('.picture').getAttribute('aria-label'));
        check(`the card's picture is named (${card})`, card === 'Picture of Pikachu' || card === 'Picture of Mr. Mime');
    }

    // Escape restores, and an empty file gets its message while the ROM stays.
    await tab.focus('#starter-0');
    await tab.keyboard.type('char');
    await tab.keyboard.press('ArrowDown');
    await tab.keyboard.press('Escape');
    check('Escape restores', await tab.$eval('#starter-0', (element) => element.value) === 'Mr. Mime');
    const empty = path.join(work, 'empty.gb');
    fs.writeFileSync(empty, '');
    await (await tab.$('#rom-file')).uploadFile(empty);
    await waitFor('the message', () => text('rom-error'));
    check('the empty file\'s message', await text('rom-error') === 'Could not open "empty.gb": The file is empty');
    check('the ROM stays open', (await text('rom-shown')).startsWith('English Pokémon Blue'));

    // The table of zips (zip_cases.py): a good one opens as the ROM inside,
    // a bad one gets its message and the ROM open before stays open.
    const zips = path.join(work, 'zips');
    fs.mkdirSync(zips);
    run('/usr/bin/python3', path.join(path.dirname(new URL(import.meta.url).pathname), 'zip_cases.py'), romTool, zips);
    for (const zip of JSON.parse(fs.readFileSync(path.join(zips, 'cases.json'), 'utf8'))) {
        // Emptied here, and filled again by the page once blue.gb is open.
        await tab.$eval('#rom-shown', (element) => { element.textContent = ''; });
        await (await tab.$('#rom-file')).uploadFile(path.join(work, 'blue.gb'));
        await waitFor('blue.gb to open', async () => (await text('rom-shown')).startsWith('English Pokémon Blue'));
        await tab.focus('#starter-0');
        await tab.keyboard.type('pika');
        await tab.keyboard.press('Enter');
        await (await tab.$('#rom-file')).uploadFile(zip.file);
        if (zip.opens) {
            await waitFor(zip.name, async () => await tab.$eval('#starter-0', (element) => element.value === ''));
            check(`${zip.name} (${zip.what}) opens as its ROM`, await text('rom-error') === '' &&
                  await text('rom-shown') === run(quenvale, '--show', zip.opens.rom).trim());
            clearDownloads();
            await tab.click('#download-rom');
            const file = await downloaded();
            const [stem, extension] = [zip.opens.name.replace(/\.[^.]*$/, ''), zip.opens.name.replace(/^.*\./, '')];
            check(`${zip.name}: the ROM is named ${file.name}`, file.name === `${stem}-starters.${extension}`);
            check(`${zip.name}: the command line's bytes`, file.data.equals(commandLineOutput(zip.opens.rom, ['0', '0', '0'], '.gb')));
        } else {
            await waitFor(zip.name, () => text('rom-error'));
            check(`${zip.name} (${zip.what}): "${await text('rom-error')}"`, await text('rom-error') === zip.message);
            check(`${zip.name}: the ROM stays open`, (await text('rom-shown')).startsWith('English Pokémon Blue') &&
                  await tab.$eval('#starter-0', (element) => element.value) === 'Pikachu');
        }
    }

    const elsewhere = asked.filter((url) => url !== address && !url.startsWith('data:') && !url.startsWith('blob:'));
    check('no request but the page: ' + elsewhere.join(', '), elsewhere.length === 0);
    console.log('PASS the flow in Firefox ' + (await browser.version()));
} catch (error) {
    failed = true;
    console.log('FAIL the flow in Firefox');
    console.log(error.stack);
} finally {
    await browser.close();
}
process.exit(failed ? 1 : 0);
