'use strict';
// The page's script: opens the ROM the user picks or drops, lets the user
// choose the three starters and makes the downloads, all through the core
// (QuenvaleCore, compiled to WebAssembly). Nothing is sent or stored.

const fieldNames = ['First', 'Second', 'Third'];
const downloads = [
    {button: 'download-rom', kind: 0},
    {button: 'download-bps', kind: 1, extension: '.bps'},
    {button: 'download-ips', kind: 2, extension: '.ips'},
];

const byId = (id) => document.getElementById(id);

// The core's functions: each gives JSON text, read here.
function coreCalls(core) {
    const call = (name, types, args) =>
        JSON.parse(core.UTF8ToString(core.ccall('quenvale_' + name, 'number', types, args)));
    return {
        refusal: (name, size) => call('refusal', ['string', 'number'], [name, size]),
        largestRom: core._quenvale_largest_rom(),
        warning: (name) => call('warning', ['string'], [name]),
        open(bytes) {
            const address = core._quenvale_rom_buffer(bytes.length);
            core.HEAPU8.set(bytes, address);
            return call('open', [], []);
        },
        pokedex: () => call('pokedex', [], []),
        find: (query) => call('find', ['string'], [query]),
        card: (species) => call('card', ['number'], [species]),
        draw: (field, chosen, seed) => core._quenvale_draw(field, chosen[0], chosen[1], chosen[2], seed),
        change(chosen, kind) {
            const answer = call('change', ['number', 'number', 'number', 'number'], [...chosen, kind]);
            if (!answer.error)
                answer.bytes = core.HEAPU8.slice(core._quenvale_download(), core._quenvale_download() + answer.size);
            return answer;
        },
    };
}

// Draws a picture's shades, a canvas pixel each, in its colours.
function drawPicture(canvas, picture) {
    const context = canvas.getContext('2d');
    const image = context.createImageData(canvas.width, canvas.height);
    for (let i = 0; i < picture.shades.length; ++i) {
        const colour = picture.colours[picture.shades.charCodeAt(i) - 48];
        image.data.set([colour[0], colour[1], colour[2], 255], i * 4);
    }
    context.putImageData(image, 0, 0);
}

// One starter: its searchable list, its Random button and the card of the
// Pokémon it gives. chosen is a species number, or -1 to keep the starter.
class StarterChooser {
    constructor(page, field) {
        this.page = page;
        this.field = field;
        this.chosen = -1;
        this.matches = [];
        this.active = -1;
        const element = byId('starter-template').content.firstElementChild.cloneNode(true);
        const id = 'starter-' + field;
        this.element = element;
        this.label = element.querySelector('.starter-label');
        this.search = element.querySelector('.search');
        this.list = element.querySelector('.options');
        this.kept = element.querySelector('.kept');
        this.card = element.querySelector('.card');
        this.random = element.querySelector('.random');
        this.label.textContent = fieldNames[field] + ' Pokémon';
        this.label.htmlFor = id;
        this.label.id = id + '-label';
        this.search.id = id;
        this.list.id = id + '-options';
        this.list.setAttribute('aria-labelledby', this.label.id);
        this.search.setAttribute('aria-controls', this.list.id);
        this.random.setAttribute('aria-label', 'Random ' + fieldNames[field].toLowerCase() + ' Pokémon');
        this.search.addEventListener('input', () => this.showMatches());
        this.search.addEventListener('keydown', (event) => this.onKey(event));
        this.search.addEventListener('blur', () => this.leave());
        this.list.addEventListener('mousedown', (event) => event.preventDefault());
        this.list.addEventListener('click', (event) => {
            const option = event.target.closest('[role=option]');
            if (option)
                this.take(Number(option.dataset.species));
        });
        this.random.addEventListener('click', () => this.take(page.drawFor(field)));
    }

    // The name the list gives a species number.
    nameOf(species) {
        return this.page.pokedex.names.get(species);
    }

    showMatches() {
        const query = this.search.value.trim();
        this.matches = query === '' ? [] : this.page.core.find(query);
        this.list.replaceChildren(...this.matches.map((species, i) => {
            const option = document.createElement('li');
            option.id = this.list.id + '-' + i;
            option.setAttribute('role', 'option');
            option.dataset.species = species;
            option.textContent = this.nameOf(species) + ' (No. ' + String(this.page.pokedex.dexNumbers.get(species)).padStart(3, '0') + ')';
            return option;
        }));
        this.setOpen(this.matches.length > 0);
        this.activate(this.matches.length > 0 ? 0 : -1);
    }

    setOpen(open) {
        this.list.hidden = !open;
        this.search.setAttribute('aria-expanded', String(open));
        if (!open)
            this.activate(-1);
    }

    activate(index) {
        this.active = index;
        const options = this.list.children;
        for (let i = 0; i < options.length; ++i)
            options[i].setAttribute('aria-selected', String(i === index));
        if (index >= 0) {
            this.search.setAttribute('aria-activedescendant', options[index].id);
            options[index].scrollIntoView({block: 'nearest'});
        } else {
            this.search.removeAttribute('aria-activedescendant');
        }
    }

    onKey(event) {
        const count = this.matches.length;
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
            if (count === 0)
                return;
            event.preventDefault();
            if (this.list.hidden)
                this.setOpen(true);
            const step = event.key === 'ArrowDown' ? 1 : -1;
            this.activate(this.active < 0 ? 0 : Math.min(count - 1, Math.max(0, this.active + step)));
        } else if (event.key === 'Enter') {
            event.preventDefault();
            if (this.search.value.trim() === '')
                this.take(-1);
            else if (this.active >= 0 && !this.list.hidden)
                this.take(this.matches[this.active]);
        } else if (event.key === 'Escape') {
            event.preventDefault();
            this.restore();
        }
    }

    // Leaving the field keeps what was taken: an emptied field keeps the
    // ROM's starter, any other text goes back to the Pokémon taken.
    leave() {
        if (this.search.value.trim() === '')
            this.take(-1);
        else
            this.restore();
    }

    restore() {
        this.search.value = this.chosen >= 0 ? this.nameOf(this.chosen) : '';
        this.matches = [];
        this.setOpen(false);
    }

    take(species) {
        this.chosen = species;
        this.restore();
        this.show();
    }

    // Says what the starter will be and shows that Pokémon's card.
    show() {
        const kept = this.page.rom.kept[this.field];
        this.kept.textContent = this.chosen >= 0 ? '' : kept ? 'kept: ' + kept.name : 'left as it is';
        const species = this.chosen >= 0 ? this.chosen : kept ? kept.species : -1;
        const card = species >= 0 ? this.page.core.card(species) : null;
        this.card.hidden = !card;
        if (!card)
            return;
        const picture = this.card.querySelector('.picture');
        picture.hidden = !card.picture;
        picture.setAttribute('aria-label', card.pictureName);
        if (card.picture)
            drawPicture(picture, card.picture);
        for (const part of ['name', 'number', 'types', 'stats', 'moves', 'attack', 'evolutions'])
            this.card.querySelector('.card-' + part).textContent = card[part];
        this.card.querySelector('.picture-note').textContent = card.pictureNote;
    }
}

class Page {
    constructor(core) {
        this.core = core;
        this.rom = null;
        this.fileName = '';
        this.openings = 0;
        this.choosers = fieldNames.map((_, field) => new StarterChooser(this, field));
        byId('balls').replaceChildren(...this.choosers.map((chooser) => chooser.element));
        byId('rom-file').addEventListener('change', (event) => this.openFiles(event.target.files));
        document.addEventListener('dragover', (event) => event.preventDefault());
        document.addEventListener('drop', (event) => {
            event.preventDefault();
            this.openDropped(event.dataTransfer);
        });
        byId('force').addEventListener('change', () => this.enableDownloads());
        for (const download of downloads)
            byId(download.button).addEventListener('click', () => this.download(download));
    }

    // The names and Pokédex numbers of the species numbers, read from the
    // core when a ROM is open rather than at the start: the core's first
    // call compiles what it runs, on the main thread. Read again for each
    // ROM: Gold, Silver and Crystal have their own.
    get pokedex() {
        if (!this.species) {
            this.species = {names: new Map(), dexNumbers: new Map()};
            for (const [species, dexNumber, name] of this.core.pokedex()) {
                this.species.names.set(species, name);
                this.species.dexNumbers.set(species, dexNumber);
            }
        }
        return this.species;
    }

    refuse(message) {
        byId('rom-error').textContent = message;
    }

    openDropped(transfer) {
        const entries = [...transfer.items].filter((item) => item.kind === 'file');
        if (entries.length !== 1 || transfer.files.length !== 1)
            return this.refuse('Drop one ROM file, not ' + (entries.length === 0 ? 'this' : 'several files') + '.');
        const entry = entries[0].webkitGetAsEntry ? entries[0].webkitGetAsEntry() : null;
        if (entry && entry.isDirectory)
            return this.refuse('"' + transfer.files[0].name + '" is a folder; drop one ROM file.');
        this.openFiles(transfer.files);
    }

    async openFiles(files) {
        if (files.length === 0) // the file dialog was cancelled
            return;
        if (files.length !== 1)
            return this.refuse('Choose one ROM file, not several.');
        // Only the last file chosen opens, should an earlier one still be read.
        const opening = ++this.openings;
        let rom;
        try {
            rom = await this.romOf(files[0]);
        } catch (error) {
            if (opening === this.openings)
                this.refuse(error.message);
            return;
        }
        if (opening === this.openings)
            this.openRom(rom.name, rom.bytes);
    }

    // The ROM a file holds, as it is or as the one ROM of a zip: {name,
    // bytes}. Throws an Error whose message says why a file is not opened.
    async romOf(file) {
        const refusal = this.core.refusal(file.name, file.size);
        if (refusal && !(isZipName(file.name) && file.size > 0))
            throw new Error(refusal);
        try {
            if (!isZipName(file.name))
                return {name: file.name, bytes: new Uint8Array(await file.arrayBuffer())};
            const rom = await romInZip(file, this.core.largestRom);
            const inner = this.core.refusal(rom.name, rom.bytes.length);
            if (inner)
                throw new Error(inner);
            return rom;
        } catch (error) {
            if (error instanceof ZipRefusal)
                throw new Error('Could not open "' + file.name + '": ' + error.message);
            if (error instanceof DOMException)
                throw new Error('Could not read "' + file.name + '": it is a folder or cannot be read.');
            throw error;
        }
    }

    openRom(name, bytes) {
        this.refuse('');
        this.fileName = name;
        this.rom = this.core.open(bytes);
        this.species = null;
        byId('rom-shown').textContent = this.rom.shown.join('\n');
        byId('rom-warning').textContent = this.rom.recognised ? '' : this.core.warning(name);
        byId('force-row').hidden = this.rom.recognised;
        byId('force').checked = false;
        byId('change-shown').textContent = '';
        byId('change-error').textContent = '';
        for (const chooser of this.choosers) {
            chooser.chosen = -1;
            chooser.restore();
            chooser.show();
        }
        byId('starters').hidden = false;
        byId('change').hidden = false;
        this.enableDownloads();
    }

    // A ROM that does not look like English Red or Blue is changed only
    // when the user asks for it.
    enableDownloads() {
        const allowed = this.rom.recognised || byId('force').checked;
        for (const download of downloads)
            byId(download.button).disabled = !allowed;
    }

    chosen() {
        return this.choosers.map((chooser) => chooser.chosen);
    }

    drawFor(field) {
        return this.core.draw(field, this.chosen(), crypto.getRandomValues(new Uint32Array(1))[0]);
    }

    // The ROM's name with another extension: a patch beside the ROM under
    // the same name is applied by emulators as they load the ROM.
    downloadName(download) {
        const dot = this.fileName.lastIndexOf('.');
        const stem = dot > 0 ? this.fileName.slice(0, dot) : this.fileName;
        const extension = dot > 0 ? this.fileName.slice(dot) : '.gb';
        return download.extension ? stem + download.extension : stem + '-starters' + extension;
    }

    download(download) {
        const answer = this.core.change(this.chosen(), download.kind);
        byId('change-error').textContent = answer.error || '';
        byId('change-shown').textContent = answer.error ? '' : 'The changed ROM:\n' + answer.shown.join('\n');
        if (answer.error)
            return;
        if (this.link)
            URL.revokeObjectURL(this.link.href);
        this.link = document.createElement('a');
        this.link.href = URL.createObjectURL(new Blob([answer.bytes], {type: 'application/octet-stream'}));
        this.link.download = this.downloadName(download);
        this.link.hidden = true;
        document.body.append(this.link);
        this.link.click();
        this.link.remove();
    }
}

// The bytes of base64 text, decoded by the browser where it can.
function fromBase64(text) {
    return Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

// The core's WebAssembly, which the page holds deflated, in base64, in data
// blocks: a block decoded at a time, with the page free to paint and answer
// between two, then inflated by the browser's own DecompressionStream.
async function coreWasm() {
    const pieces = [];
    for (const block of document.querySelectorAll('script.core-wasm')) {
        pieces.push(fromBase64(block.textContent));
        await new Promise((resolve) => setTimeout(resolve));
    }
    const inflated = new Blob(pieces).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Response(inflated).arrayBuffer();
}

// Instantiates the core's WebAssembly for QuenvaleCore: the browser decodes
// and compiles it off the main thread (WebAssembly.instantiate of its bytes,
// whose work is all on other threads but the last step; a data: address
// streamed in instead is parsed as an address and decoded on the main
// thread).
function instantiateCore(imports, receive) {
    coreWasm().then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance), couldNotStart);
    return {};
}

function couldNotStart(error) {
    byId('loading').textContent = 'This browser could not start Quenvale: ' + error;
}

QuenvaleCore({instantiateWasm: instantiateCore}).then((core) => {
    new Page(coreCalls(core));
    byId('loading').textContent = '';
    byId('rom-file').disabled = false;
}).catch(couldNotStart);
